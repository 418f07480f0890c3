#include "platform/core/Object.h"

namespace engine {

// Never freed: objects and handles may outlive every other static.
std::vector<SlotTable::Slot>& SlotTable::slots() {
    static auto* table = new std::vector<Slot>(1);
    return *table;
}

std::vector<std::uint32_t>& SlotTable::freeList() {
    static auto* list = new std::vector<std::uint32_t>;
    return *list;
}

SlotId SlotTable::allocate(Object* object) {
    auto& table = slots();
    auto& free = freeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.emplace_back();
        data_ = table.data();
        size_ = static_cast<std::uint32_t>(table.size());
    }
    table[index].object = object;
    return SlotId{index, table[index].generation};
}

void SlotTable::claimNext(SlotId reserved) { Object::reserved_ = reserved; }

thread_local SlotId Object::reserved_{};

Object::Object() {
    if (reserved_.index != 0) {
        slot_ = reserved_;
        reserved_ = {};
        SlotTable::slots()[slot_.index].object = this;
    } else {
        slot_ = SlotTable::allocate(this);
    }
}

void SlotTable::release(SlotId id) {
    auto& table = slots();
    if (id.index == 0 || id.index >= table.size() || table[id.index].generation != id.generation) return;
    table[id.index].object = nullptr;
    ++table[id.index].generation;
    freeList().push_back(id.index);
}

thread_local const std::span<const HandleRemap::Entry>* HandleRemap::active_ = nullptr;

HandleRemap::HandleRemap(std::span<const Entry> sortedMap) : map_(sortedMap), previous_(active_) { active_ = &map_; }

HandleRemap::~HandleRemap() { active_ = previous_; }

}  // namespace engine
