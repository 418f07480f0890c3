#include "platform/ads/AdLog.h"

#include <utility>

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {
namespace {

struct AdState {
    std::vector<AdEntry> entries;
    int nextListenerId = 1;
    std::vector<std::pair<int, AdLog::Listener>> listeners;
};

AdState& state() {
    static AdState instance;
    return instance;
}

}  // namespace

void AdLog::record(std::string network, std::string format, std::string what) {
    AdState& s = state();
    const std::uint64_t frame = World::exists() ? World::current().clock().frameCount : 0;
    s.entries.push_back(AdEntry{std::move(network), std::move(format), std::move(what), frame});
    const AdEntry entry = s.entries.back();
    // A listener may add or remove listeners; work on a copy.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) listener(entry);
}

const std::vector<AdEntry>& AdLog::entries() { return state().entries; }
void AdLog::clear() { state().entries.clear(); }

int AdLog::addListener(Listener listener) {
    AdState& s = state();
    const int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AdLog::removeListener(int id) {
    std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

RESET_STATICS(AdLog) { AdLog::clear(); }

}  // namespace engine
