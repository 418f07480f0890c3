#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AdEntry {
    std::string format;     // "interstitial", "rewarded", "banner"...
    std::string placement;  // where in the game it was shown
    std::uint64_t frame;
};

// Every advertisement shown during the run, in order: the advertising stand-in records each one here,
// tests and the scenario runner read them back or listen. Main thread only, like all game logic.
class AdLog {
public:
    static void record(std::string format, std::string placement);

    static const std::vector<AdEntry>& entries();
    static void clear();

    using Listener = std::function<void(const AdEntry&)>;
    // Returns an id for removeListener; ids are never reused.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

}  // namespace engine
