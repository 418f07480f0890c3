#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The date and time of day the game sees, in seconds since 1970-01-01 00:00 UTC. It runs on with the
// engine's real (unscaled) time. A headless run starts it at a fixed date unless told otherwise, so day
// changes are the same on every run; the window follows the desktop's clock. Setting or advancing it (a
// scenario's `clock` command) moves it like a change of the system's clock: backwards too.
class WallClock {
public:
    static constexpr double fixedStart = 1767268800;  // 2026-01-01T12:00:00Z

    static double now();
    // From now on the clock reads `epochSeconds`, then runs on.
    static void set(double epochSeconds);
    static void advance(double seconds);
    // Runs on the desktop's clock from now on (set and advance still shift it).
    static void followSystemClock();
    // Back at the fixed start, running with the current world's real time.
    static void reset();

    // "2026-01-01T12:00:00Z" (whole seconds).
    static std::string format(double epochSeconds);
    // "YYYY-MM-DDTHH:MM[:SS][Z]"; none for anything else or a date that does not exist.
    static std::optional<double> parse(std::string_view text);
};

}  // namespace engine
