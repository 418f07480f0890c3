#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/BlockAllocator.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of every behaviour. Callbacks are plain public member functions that a component type may
// declare: awake, onEnable, start, update, fixedUpdate, lateUpdate, onGui, onDisable, onDestroy,
// onFocusChanged(bool), onQuit, onTriggerEnter/Stay/Exit(Collider&), onCollisionEnter/Stay/Exit(const Collision&).
class Component : public Object {
public:
    ENGINE_BLOCK_ALLOCATED(Component)
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const { return *world_; }
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy of a loaded scene.
    bool isActiveAndEnabled() const { return live_; }

    // Timed routines stop when this component's object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Delayed calls count game time and go on while the object is inactive; they end with the component.
    void invoke(std::string_view name, std::function<void()> call, float delay);
    void invokeRepeating(std::string_view name, std::function<void()> call, float delay, float interval);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class World;
    friend class DispatchList;

    GameObject* owner_ = nullptr;
    World* world_ = nullptr;  // its object's, kept here so a component's update need not read its object
    const ComponentType* type_ = nullptr;
    // Its place in the world's index of components by type, and its order among all components added.
    std::int32_t typeBucket_ = -1, typeSlot_ = -1;
    std::uint64_t addedSerial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool pendingStart_ = false;
    bool destroyed_ = false;  // marked: goes at the end of the frame
    bool retired_ = false;    // disabled, routines and calls ended, onDestroy run
    std::array<std::int32_t, 4> listIndex_{-1, -1, -1, -1};
};

namespace detail {
template <class T>
void fillCallbacks(ComponentType& t) {
    if constexpr (requires(T & c) { c.awake(); }) t.awake = [](Component& c) { static_cast<T&>(c).awake(); };
    if constexpr (requires(T & c) { c.onEnable(); }) t.onEnable = [](Component& c) { static_cast<T&>(c).onEnable(); };
    if constexpr (requires(T & c) { c.start(); }) t.start = [](Component& c) { static_cast<T&>(c).start(); };
    if constexpr (requires(T & c) { c.update(); }) t.update = [](Component& c) { static_cast<T&>(c).update(); };
    if constexpr (requires(T & c) { c.fixedUpdate(); })
        t.fixedUpdate = [](Component& c) { static_cast<T&>(c).fixedUpdate(); };
    if constexpr (requires(T & c) { c.lateUpdate(); })
        t.lateUpdate = [](Component& c) { static_cast<T&>(c).lateUpdate(); };
    if constexpr (requires(T & c) { c.onGui(); }) t.onGui = [](Component& c) { static_cast<T&>(c).onGui(); };
    if constexpr (requires(T & c) { c.onDisable(); })
        t.onDisable = [](Component& c) { static_cast<T&>(c).onDisable(); };
    if constexpr (requires(T & c) { c.onDestroy(); })
        t.onDestroy = [](Component& c) { static_cast<T&>(c).onDestroy(); };
    if constexpr (requires(T & c, bool b) { c.onFocusChanged(b); })
        t.onFocusChanged = [](Component& c, bool b) { static_cast<T&>(c).onFocusChanged(b); };
    if constexpr (requires(T & c) { c.onQuit(); }) t.onQuit = [](Component& c) { static_cast<T&>(c).onQuit(); };
    if constexpr (requires(T & c, Collider & o) { c.onTriggerEnter(o); })
        t.onTriggerEnter = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerEnter(o); };
    if constexpr (requires(T & c, Collider & o) { c.onTriggerStay(o); })
        t.onTriggerStay = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerStay(o); };
    if constexpr (requires(T & c, Collider & o) { c.onTriggerExit(o); })
        t.onTriggerExit = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerExit(o); };
    if constexpr (requires(T & c, const Collision& o) { c.onCollisionEnter(o); })
        t.onCollisionEnter = [](Component& c, const Collision& o) { static_cast<T&>(c).onCollisionEnter(o); };
    if constexpr (requires(T & c, const Collision& o) { c.onCollisionStay(o); })
        t.onCollisionStay = [](Component& c, const Collision& o) { static_cast<T&>(c).onCollisionStay(o); };
    if constexpr (requires(T & c, const Collision& o) { c.onCollisionExit(o); })
        t.onCollisionExit = [](Component& c, const Collision& o) { static_cast<T&>(c).onCollisionExit(o); };
}
}  // namespace detail

template <class T>
ComponentType& componentType() {
    static_assert(std::is_base_of_v<Component, T>, "component types derive from engine::Component");
    static ComponentType type = [] {
        ComponentType t;
        t.name = detail::readableTypeName(typeid(T));
        t.cppType = &typeid(T);
        if constexpr (std::is_default_constructible_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T>)
            t.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        t.id = detail::newComponentTypeId();
        detail::fillCallbacks<T>(t);
        return t;
    }();
    return type;
}

// The component as a T (its own type or a base of it), or nullptr. For component types the engine's type numbers
// answer (see ComponentType::derivesFrom); other classes a component may also derive from are cast to.
template <class T>
T* componentAs(Component& c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) return &c;
    else if constexpr (std::is_base_of_v<Component, Plain>)
        return c.type().derivesFrom(componentType<Plain>(), c) ? static_cast<T*>(&c) : nullptr;
    else return dynamic_cast<T*>(&c);
}

}  // namespace engine
