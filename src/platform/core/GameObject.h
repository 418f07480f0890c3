#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

// Where an object lives: in no scene (a template, never called), surviving scene loads, or in a loaded scene.
enum : int { kNoScene = -1, kSurvivingScene = -2 };

class GameObject : public Object {
public:
    ENGINE_BLOCK_ALLOCATED(Object)
    GameObject(World& world, std::string name, int scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    int scene() const { return scene_; }
    bool inWorld() const { return scene_ != kNoScene; }
    bool destroyed() const { return destroyed_; }
    // Path of names from the root, e.g. "/HUD/Popup/Title".
    std::string path() const;

    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        attach(std::move(component), componentType<T>());
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component, const ComponentType& type) {
        Component& ref = *component;
        attach(std::move(component), type);
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The contact callbacks its components have, as ComponentType::contactCallbacks bits.
    std::uint8_t contactCallbacks() const { return contactCallbacks_; }
    // Moves on whenever the contact callbacks of any object change: what was read of them before still holds
    // while it stays.
    static std::uint64_t contactCallbacksRevision() { return contactCallbacksRevision_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(*c)) out.push_back(t);
        return out;
    }
    Component* getComponent(const ComponentType& type) const;

    // On this object or the nearest parent that has one.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& o = t->gameObject();
            if (!includeInactive && !o.activeInHierarchy_ && o.inWorld()) continue;
            if (T* found = o.getComponent<T>()) return found;
        }
        return nullptr;
    }
    // On this object or any below it, depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && inWorld() && !activeInHierarchy_) return nullptr;
        if (T* found = getComponent<T>()) return found;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    // Calls the named operation on every component of this object that has it; no receiver is no error.
    // Returns how many components received it.
    int sendMessage(std::string_view name, std::span<const Value> args = {});
    int sendMessage(std::string_view name, const Value& arg) {
        return sendMessage(name, std::span<const Value>(&arg, 1));
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && inWorld() && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(*c)) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().collectInChildren<T>(out, includeInactive);
    }

    void attach(std::unique_ptr<Component> component, const ComponentType& type);
    void reparent(Transform* parent);
    void refreshActive();
    static void refreshActive(std::span<GameObject* const> roots);
    void updateActiveFlags(std::vector<Handle<GameObject>>& changed);
    void setScene(int scene);

    void setContactCallbacks(std::uint8_t callbacks);

    World* world_;
    std::uint64_t createdSerial_ = 0;  // creation order in its world
    std::uint8_t contactCallbacks_ = 0;
    static inline std::uint64_t contactCallbacksRevision_ = 0;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides the object if it is still there; a missing object leaves the step undone.
inline void setShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace engine
