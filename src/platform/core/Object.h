#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SlotPool.h"

namespace engine {

// Identity of an engine object: a slot index plus the generation the slot had when the object took it.
// Index 0 is never handed out, so a default SlotId is the empty reference.
struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(SlotId, SlotId) = default;
    std::uint64_t key() const { return (std::uint64_t(generation) << 32) | index; }
};

class Object;

// Every live engine object owns one slot; a slot's generation moves on when its object goes,
// so every handle to it reads empty from then on.
class SlotTable {
public:
    static SlotId allocate(Object* object);
    // A slot held for an object not built yet (references to it can be made before it exists).
    static SlotId reserve() { return allocate(nullptr); }
    // The next Object constructed on this thread takes this reserved slot.
    static void claimNext(SlotId reserved);
    static void release(SlotId id);
    // Every handle read comes here, so it is inline: slot 0 never holds an object.
    static Object* lookup(SlotId id) {
        if (id.index >= size_) return nullptr;
        const Slot& slot = data_[id.index];
        return slot.generation == id.generation ? slot.value : nullptr;
    }

private:
    friend class Object;
    using Slot = SlotPool<Object*>::Slot;  // a slot given back holds nullptr
    static SlotPool<Object*>& slots();
    // A view of slots(), constant-initialized so that handles read safely even during static initialization.
    static inline const Slot* data_ = nullptr;
    static inline std::uint32_t size_ = 0;
};

// While a tree is being copied, handles copied along with it are pointed at the copies.
// The map pairs each original's SlotId::key() with its copy, sorted by key.
class HandleRemap {
public:
    using Entry = std::pair<std::uint64_t, SlotId>;
    explicit HandleRemap(std::span<const Entry> sortedMap);
    ~HandleRemap();
    HandleRemap(const HandleRemap&) = delete;
    HandleRemap& operator=(const HandleRemap&) = delete;

    static SlotId apply(SlotId id) {
        if (!active_ || id.index == 0) return id;
        return find(*active_, id);
    }

private:
    static SlotId find(std::span<const Entry> map, SlotId id) {
        auto it = std::lower_bound(map.begin(), map.end(), id.key(),
                                   [](const Entry& e, std::uint64_t k) { return e.first < k; });
        return it != map.end() && it->first == id.key() ? it->second : id;
    }
    static thread_local const std::span<const Entry>* active_;
    std::span<const Entry> map_;
    const std::span<const Entry>* previous_;
};

// Base of game objects and components: gives each a slot for as long as it lives.
class Object {
public:
    SlotId slotId() const { return slot_; }

protected:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    ~Object() { SlotTable::release(slot_); }

private:
    friend class SlotTable;
    static thread_local SlotId reserved_;
    SlotId slot_;
};

// Thrown when game code reaches through an empty handle; the frame loop logs it and goes on.
class NullReference : public std::runtime_error {
public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
