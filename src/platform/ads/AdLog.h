#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AdEntry {
    std::string network;  // "primary", "secondary", "mediation"
    std::string format;   // "interstitial", "banner", "rewarded video"
    std::string what;     // "requested", "loaded", "failed to load: No fill", "shown", "closed"...
    std::uint64_t frame;

    // "primary interstitial loaded"
    std::string text() const { return network + " " + format + " " + what; }
};

// The ads log: every request, load, show, close and reward of the ad networks, in order. The network stand-ins
// record here; tests, the trace and the scenario runner read them back or listen. Main thread only.
class AdLog {
public:
    static void record(std::string network, std::string format, std::string what);

    static const std::vector<AdEntry>& entries();
    static void clear();

    using Listener = std::function<void(const AdEntry&)>;
    // Returns an id for removeListener; ids are never reused.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

}  // namespace engine
