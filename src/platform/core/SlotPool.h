#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/LargePages.h"

namespace engine {

// Slots of T handed out by index and given back for reuse: the engine's objects, routines and delayed calls.
// A slot's generation moves on each time it is given back, so an (index, generation) pair kept by a user
// reads stale from then on. Index 0 is never handed out, so it can stand for "none". A slot given back keeps
// its value (and the memory it holds) for its next user, who sets what it needs. Indices stay valid as the
// pool grows; references to values do not.
template <class T>
class SlotPool {
public:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool used = false;
    };

    SlotPool() : slots_(1) {}

    // A free slot, now in use, or a new one when none is free.
    std::uint32_t acquire() {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
            // Every slot may be given back at once: the free list's room is made as the pool grows, not when a
            // new high of slots comes back in one frame.
            if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        }
        slots_[index].used = true;
        return index;
    }
    // Gives a slot in use back; anything else is left alone.
    void release(std::uint32_t index) {
        if (!used(index)) return;
        Slot& slot = slots_[index];
        slot.used = false;
        ++slot.generation;
        free_.push_back(index);
    }

    bool used(std::uint32_t index) const { return index != 0 && index < slots_.size() && slots_[index].used; }
    // Whether index is in use by the user that was handed it at that generation.
    bool holds(std::uint32_t index, std::uint32_t generation) const {
        return used(index) && slots_[index].generation == generation;
    }
    std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }
    T& operator[](std::uint32_t index) { return slots_[index].value; }
    const T& operator[](std::uint32_t index) const { return slots_[index].value; }

    // Every slot, slot 0 and the free ones included.
    std::size_t size() const { return slots_.size(); }
    const Slot* data() const { return slots_.data(); }
    template <class Fn>
    void forEachUsed(Fn&& fn) {
        for (std::uint32_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].used) fn(i, slots_[i].value);
    }

private:
    std::vector<Slot, LargePageAllocator<Slot>> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
