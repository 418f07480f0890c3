/*
 * Stores each log line with the current frame number, optionally echoes it to stderr, then hands
 * it to the listeners. The three level functions all go through write, which works on one shared
 * state. A line is stored before listeners hear of it, so a listener that reads the entries finds
 * it there.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/Signal.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    std::uint64_t frame = 0;
    bool echo = false;
    Signal<const LogEntry&> listeners;
};

LogState& state() {
    // Built on first use, so logging works even during static initialization of other files.
    static LogState instance;
    return instance;
}

void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogEntry entry{level, std::string(text), s.frame};
    if (s.echo) {
        const std::string_view name = Log::levelName(level);
        std::fprintf(stderr, "[frame %llu] %.*s: %.*s\n", static_cast<unsigned long long>(entry.frame),
                     static_cast<int>(name.size()), name.data(), static_cast<int>(entry.text.size()),
                     entry.text.data());
    }
    if (s.listeners.empty()) {
        s.entries.push_back(std::move(entry));
        return;
    }
    // Stored as a copy while listeners get the local one: a listener that logs may reallocate the
    // vector, and a reference into it would dangle.
    s.entries.push_back(entry);
    s.listeners.emit(entry);  // a listener may log, add or remove listeners
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

const std::vector<LogEntry>& Log::entries() { return state().entries; }
void Log::clear() { state().entries.clear(); }
void Log::setFrame(std::uint64_t frame) { state().frame = frame; }
void Log::setEchoToStderr(bool echo) { state().echo = echo; }

int Log::addListener(Listener listener) { return state().listeners.add(std::move(listener)); }

void Log::removeListener(int id) { state().listeners.remove(id); }

std::string_view Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Drops only the entries; the frame number, echo setting and listeners stay.
RESET_STATICS(Log) { Log::clear(); }

}  // namespace engine
