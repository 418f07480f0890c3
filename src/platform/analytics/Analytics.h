#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string kind;  // "design", "progression_start", "progression_complete" or "progression_fail"
    std::string text;
    std::uint64_t frame;
};

// The analytics service of the game. Every event is kept in memory, passed to the listeners and
// appended as one JSON line {"kind":..,"text":..,"frame":..} to "analytics.jsonl" in App::dataDirectory().
// Writing is best effort: a failed write is one Log::warning and the event is still recorded.
class Analytics {
public:
    static void initialize();
    static bool initialized();

    static void designEvent(std::string text);
    static void progressionStart(std::string text);
    static void progressionComplete(std::string text);
    static void progressionFail(std::string text);

    static const std::vector<AnalyticsEvent>& events();
    // The frame number stamped on new events; the frame loop sets it at the start of each frame.
    static void setFrame(std::uint64_t frame);

    using Listener = std::function<void(const AnalyticsEvent&)>;
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Forgets events, listeners, the frame and the initialisation, and closes the file.
    static void resetForTests();

    static constexpr const char* fileName = "analytics.jsonl";
};

}  // namespace engine
