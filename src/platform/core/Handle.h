#pragma once
#include <compare>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace engine {

// A reference to a game object or component that reads empty once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->slotId() : SlotId{}) {}
    Handle(T& target) : Handle(&target) {}
    Handle(const Handle& other) : id_(HandleRemap::apply(other.id_)) {}
    Handle& operator=(const Handle& other) {
        id_ = HandleRemap::apply(other.id_);
        return *this;
    }
    // clang-format off
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : id_(HandleRemap::apply(other.id())) {}
    // clang-format on

    T* get() const { return static_cast<T*>(SlotTable::lookup(id_)); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() { id_ = {}; }
    SlotId id() const { return id_; }

    // Equality follows the target: two empty handles are equal, whatever they pointed at once.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T& deref() const {
        T* target = get();
        if (!target) throw NullReference(std::string("empty reference to ") + typeid(T).name());
        return *target;
    }
    SlotId id_;
};

}  // namespace engine
