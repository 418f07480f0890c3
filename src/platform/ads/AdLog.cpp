/*
 * Keeps the ad events in one process-wide list and passes each new one to the listeners once it is
 * stored, so a listener that reads the list finds its event there.
 */
#include "platform/ads/AdLog.h"

#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/Signal.h"
#include "platform/core/World.h"

namespace engine {
namespace {

struct AdState {
    std::vector<AdEntry> entries;
    Signal<const AdEntry&> listeners;
};

AdState& state() {
    static AdState instance;
    return instance;
}

}  // namespace

void AdLog::record(std::string network, std::string format, std::string what) {
    AdState& s = state();
    // Events recorded while no world exists get frame 0.
    const std::uint64_t frame = World::exists() ? World::current().clock().frameCount : 0;
    s.entries.push_back(AdEntry{std::move(network), std::move(format), std::move(what), frame});
    // A copy, because a listener that records or clears changes the vector and would leave a
    // reference into it dangling.
    const AdEntry entry = s.entries.back();
    s.listeners.emit(entry);  // a listener may add or remove listeners
}

const std::vector<AdEntry>& AdLog::entries() { return state().entries; }
void AdLog::clear() { state().entries.clear(); }

int AdLog::addListener(Listener listener) { return state().listeners.add(std::move(listener)); }

void AdLog::removeListener(int id) { state().listeners.remove(id); }

// Empties the entries only; listeners stay registered across a reset.
RESET_STATICS(AdLog) { AdLog::clear(); }

}  // namespace engine
