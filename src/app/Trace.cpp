/*
 * Writes the events of a run as stamped lines to a stream and, once openFile has succeeded, to a
 * file as well. After listenTo, log entries, analytics events, advertisements and sounds arrive
 * through listeners and pass through line(), which takes frame and time from the world listened
 * to. Opened addresses have no listener here and are fetched by noteOpenedURLs.
 */
#include "app/Trace.h"

#include <cstdio>

#include "platform/ads/AdLog.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/AppServices.h"

namespace citygame {

namespace {

// Keeps one entry on one line.
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A line break becomes the two characters backslash and n, so the entry stays readable by
        // line.
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

}  // namespace

bool Trace::openFile(const std::filesystem::path& file, std::string& error) {
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = file.string() + ": expected a trace file that can be written, found it cannot be created";
        return false;
    }
    return true;
}

// Frame 12 at 0.5 seconds with kind "event" and text "start" gives "[frame 12 t=0.500] event:
// start".
std::string Trace::format(std::uint64_t frame, double time, std::string_view kind, std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[frame %llu t=%.3f] ", static_cast<unsigned long long>(frame), time);
    std::string out = stamp;
    out += kind;
    out += ": ";
    out += oneLine(text);
    return out;
}

void Trace::line(std::string_view kind, std::string_view text) {
    // With no world listened to, lines are stamped with frame 0 and time 0.
    std::uint64_t frame = world_ ? world_->clock().frameCount : 0;
    double time = world_ ? world_->clock().time : 0;
    const std::string formatted = format(frame, time, kind, text);
    out_ << formatted << '\n';
    if (file_.is_open()) file_ << formatted << '\n';
}

void Trace::listenTo(const engine::World& world) {
    // Drops earlier listeners first, so a second call does not write everything twice.
    stopListening();
    world_ = &world;
    urlsSeen_ = engine::App::openedURLs().size();
    // Written before the log listener is added and after world_ is set, so old entries appear once
    // and carry the world's stamp.
    for (const engine::LogEntry& e : engine::Log::entries()) line(engine::Log::levelName(e.level), e.text);
    logListener_ =
        engine::Log::addListener([this](const engine::LogEntry& e) { line(engine::Log::levelName(e.level), e.text); });
    analyticsListener_ = engine::Analytics::addListener(
        [this](const engine::AnalyticsEvent& e) { line("event", e.kind + " " + e.text); });
    adListener_ = engine::AdLog::addListener([this](const engine::AdEntry& e) { line("ad", e.text()); });
    soundListener_ = engine::SoundLog::addListener([this](const auto& e) {
        // Kind "play", clip "horn" and source "Car" give "play horn (Car)"; an empty kind or
        // source is left out.
        const std::string kind(e.kind), clip(e.clip), source(e.source);
        std::string text = kind.empty() ? clip : kind + " " + clip;
        if (!source.empty()) text += " (" + source + ")";
        line("sound", text);
    });
}

void Trace::stopListening() {
    if (logListener_) engine::Log::removeListener(logListener_);
    if (analyticsListener_) engine::Analytics::removeListener(analyticsListener_);
    if (adListener_) engine::AdLog::removeListener(adListener_);
    if (soundListener_) engine::SoundLog::removeListener(soundListener_);
    // Zero stands for no listener, so stopping again, as the destructor does, removes nothing
    // twice.
    logListener_ = analyticsListener_ = soundListener_ = adListener_ = 0;
    world_ = nullptr;
    if (file_.is_open()) file_.flush();
}

void Trace::noteOpenedURLs() {
    const auto& urls = engine::App::openedURLs();
    for (; urlsSeen_ < urls.size(); ++urlsSeen_) line("url", urls[urlsSeen_]);
}

}  // namespace citygame
