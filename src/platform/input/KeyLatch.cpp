/*
 * Queues each name's changes and hands them out one per latch(); the queries read only latched
 * values, not the queue.
 */
#include "platform/input/KeyLatch.h"

namespace engine {

void KeyLatch::set(std::string_view name, bool down) {
    auto it = keys_.find(name);
    if (it == keys_.end()) {
        // Releasing an unknown name changes nothing, so no entry is made.
        if (!down) return;
        it = keys_.emplace(std::string(name), Key{}).first;
    }
    Key& k = it->second;
    // Compared with the last queued value, not with held, so a repeated press gives no second
    // went-down.
    if (k.last == down) return;
    k.last = down;
    k.pending.push_back(down);
}

void KeyLatch::latch() {
    for (auto& [name, k] : keys_) {
        // Cleared even when nothing is queued, so both last a single frame.
        k.down = k.up = false;
        if (k.pending.empty()) continue;
        const bool change = k.pending.front();
        k.pending.pop_front();
        k.held = change;
        k.down = change;
        k.up = !change;
    }
}

const KeyLatch::Key* KeyLatch::find(std::string_view name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? nullptr : &it->second;
}

bool KeyLatch::held(std::string_view name) const {
    const Key* k = find(name);
    return k && k->held;
}

bool KeyLatch::wentDown(std::string_view name) const {
    const Key* k = find(name);
    return k && k->down;
}

bool KeyLatch::wentUp(std::string_view name) const {
    const Key* k = find(name);
    return k && k->up;
}

}  // namespace engine
