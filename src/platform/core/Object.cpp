/*
 * Gives an Object its slot on construction: the id left by claimNext() on this thread if there is
 * one, otherwise a fresh one. release() empties the slot again. HandleRemap scopes nest per
 * thread, each restoring the one before it.
 */
#include "platform/core/Object.h"

namespace engine {

// Never freed: objects and handles may outlive every other static.
SlotPool<Object*>& SlotTable::slots() {
    static auto* pool = new SlotPool<Object*>;
    return *pool;
}

SlotId SlotTable::allocate(Object* object) {
    auto& pool = slots();
    const std::uint32_t index = pool.acquire();
    pool[index] = object;
    // Acquiring may move the pool's storage, so the view that lookup() reads is refreshed here.
    data_ = pool.data();
    size_ = static_cast<std::uint32_t>(pool.size());
    return SlotId{index, pool.generation(index)};
}

void SlotTable::claimNext(SlotId reserved) { Object::reserved_ = reserved; }

thread_local SlotId Object::reserved_{};

Object::Object() {
    if (reserved_.index != 0) {
        slot_ = reserved_;
        // Cleared at once, or the next object built on this thread would take the same slot.
        reserved_ = {};
        SlotTable::slots()[slot_.index] = this;
    } else {
        slot_ = SlotTable::allocate(this);
    }
}

void SlotTable::release(SlotId id) {
    auto& pool = slots();
    if (!pool.holds(id.index, id.generation)) return;
    pool[id.index] = nullptr;
    pool.release(id.index);
}

thread_local const std::span<const HandleRemap::Entry>* HandleRemap::active_ = nullptr;

HandleRemap::HandleRemap(std::span<const Entry> sortedMap) : map_(sortedMap), previous_(active_) { active_ = &map_; }

HandleRemap::~HandleRemap() { active_ = previous_; }

}  // namespace engine
