#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

// The components of an object at one moment, held by handle: the callbacks run over them may add,
// remove or destroy components, or the object itself. Objects rarely have many, so they sit inline.
class ComponentSnapshot {
public:
    explicit ComponentSnapshot(const GameObject& object) {
        const auto& list = object.components();
        size_ = list.size();
        if (size_ > kInline) spill_.reserve(size_);
        for (std::size_t i = 0; i < size_; ++i) {
            if (size_ <= kInline) inline_[i] = Handle<Component>(list[i].get());
            else spill_.emplace_back(list[i].get());
        }
    }
    std::size_t size() const { return size_; }
    // Null once that component is gone.
    Component* operator[](std::size_t i) const { return (size_ <= kInline ? inline_[i] : spill_[i]).get(); }

private:
    static constexpr std::size_t kInline = 8;
    std::array<Handle<Component>, kInline> inline_{};
    std::vector<Handle<Component>> spill_;
    std::size_t size_ = 0;
};

}  // namespace engine
