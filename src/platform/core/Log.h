#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::uint64_t frame;
};

// The engine log. Every line is kept in memory for the whole run so tests and tools can read it back;
// listeners see each line as it is written. Main thread only, like all game logic.
class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);

    static const std::vector<LogEntry>& entries();
    static void clear();

    // The frame number stamped on new entries; the frame loop sets it at the start of each frame.
    static void setFrame(std::uint64_t frame);

    // Off by default. Each line is written as "[frame N] warning: text".
    static void setEchoToStderr(bool echo);

    using Listener = std::function<void(const LogEntry&)>;
    // Returns an id for removeListener; ids are never reused.
    static int addListener(Listener listener);
    static void removeListener(int id);

    static std::string_view levelName(LogLevel level);
};

}  // namespace engine
