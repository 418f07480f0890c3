/*
 * Keeps the date the game sees as an anchor plus running time, and converts it to and from UTC
 * text. On the fixed start, now() adds the world's unscaled time since the anchor was taken; on
 * the system clock, the anchor is an offset to it. set() rewrites the anchor for the mode in
 * force, and advance() goes through set().
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

namespace {

struct ClockState {
    bool system = false;
    double anchor = WallClock::fixedStart;  // the reading at anchorRealTime (system: the offset)
    double anchorRealTime = 0;
};

// A function-local static is built on first use, so the clock works even when asked during static
// initialisation.
ClockState& state() {
    static ClockState s;
    return s;
}

// Without a world this reads 0, so a clock not following the system stands still.
double realTime() { return World::exists() ? World::current().clock().unscaledTime : 0; }

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Reads exactly the given count of digits; at moves on only on success. "2026" builds up as 2, 20,
// 202, 2026.
bool readNumber(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

double WallClock::now() {
    const ClockState& s = state();
    if (s.system) return systemSeconds() + s.anchor;
    return s.anchor + (realTime() - s.anchorRealTime);
}

void WallClock::set(double epochSeconds) {
    ClockState& s = state();
    if (s.system) {
        // If the system reads 1000 and 1500 is wanted, the offset becomes 500 and later readings
        // keep that lead.
        s.anchor = epochSeconds - systemSeconds();
    } else {
        s.anchor = epochSeconds;
        s.anchorRealTime = realTime();
    }
}

void WallClock::advance(double seconds) { set(now() + seconds); }

void WallClock::followSystemClock() { state() = ClockState{true, 0, 0}; }

void WallClock::reset() { state() = ClockState{false, fixedStart, realTime()}; }

std::string WallClock::format(double epochSeconds) {
    using namespace std::chrono;
    // Rounds down, not towards zero: -0.5 becomes -1, the last second of 1969.
    const auto whole = static_cast<long long>(std::floor(epochSeconds));
    const sys_seconds instant{seconds(whole)};
    // Rounding down to the day keeps the time of day from going negative before 1970.
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{instant - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), long(time.hours().count()), long(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

std::optional<double> WallClock::parse(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!readNumber(text, at, 4, y) || !expect(text, at, '-') || !readNumber(text, at, 2, mo) ||
        !expect(text, at, '-') || !readNumber(text, at, 2, d) || !expect(text, at, 'T') ||
        !readNumber(text, at, 2, h) || !expect(text, at, ':') || !readNumber(text, at, 2, mi))
        return std::nullopt;
    // Seconds are optional and stay 0 when left out, but a colon must be followed by two digits.
    if (at < text.size() && text[at] == ':' && !(++at, readNumber(text, at, 2, s))) return std::nullopt;
    if (at < text.size() && text[at] == 'Z') ++at;
    if (at != text.size() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // ok() knows month lengths and leap years, so 30 February is refused.
    const year_month_day date{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!date.ok()) return std::nullopt;
    const auto days = sys_days(date).time_since_epoch().count();
    // "1970-01-02T01:00" gives 86400 + 3600 = 90000.
    return double(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
}

RESET_STATICS(WallClock) { WallClock::reset(); }

}  // namespace engine
