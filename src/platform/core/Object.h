#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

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
    static Object* lookup(SlotId id) {
        if (id.index == 0 || id.index >= slots().size()) return nullptr;
        const Slot& slot = slots()[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<std::uint32_t>& freeList();
};

// While a tree is being copied, handles copied along with it are pointed at the copies.
class HandleRemap {
public:
    explicit HandleRemap(const std::unordered_map<std::uint64_t, SlotId>& map);
    ~HandleRemap();
    HandleRemap(const HandleRemap&) = delete;
    HandleRemap& operator=(const HandleRemap&) = delete;

    static SlotId apply(SlotId id) {
        if (!active_) return id;
        auto it = active_->find(id.key());
        return it == active_->end() ? id : it->second;
    }

private:
    static thread_local const std::unordered_map<std::uint64_t, SlotId>* active_;
    const std::unordered_map<std::uint64_t, SlotId>* previous_;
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
