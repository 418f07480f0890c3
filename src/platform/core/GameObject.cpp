/*
 * Keeps an object's tag, scene, parent, active state and components in step with its world.
 * Switching an object on or off and moving it in the tree both end in refreshActive, which
 * recomputes the flags of the whole subtree and then reports the flipped ones to the world. Those
 * reports and messages can run code that changes or destroys objects, so the loops hold handles or
 * a snapshot and check every target again before using it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentSnapshot.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int scene)
    : world_(&world), transform_(*this), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    // tag_ already holds the new tag here, so the old one has to travel as an argument.
    world_->indexTag(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    GameObject* self = this;
    refreshActive(std::span<GameObject* const>(&self, 1));
}

// Every object of the trees takes its new state first, so that the callbacks that follow
// (parents before children, in order) see the whole of what was switched on or off.
void GameObject::refreshActive(std::span<GameObject* const> roots) {
    // Handles rather than pointers: an earlier callback may destroy an object further down the
    // list, which then reads empty and is skipped.
    std::vector<Handle<GameObject>> changed;
    for (GameObject* root : roots) root->updateActiveFlags(changed);
    for (auto& h : changed) {
        GameObject* o = h.get();
        if (!o) continue;
        // Decided by the state now: a callback may have switched it back, and then it was called already.
        if (o->activeInHierarchy_) o->world_->onObjectActivated(*o);
        else o->world_->onObjectDeactivated(*o);
    }
}

void GameObject::updateActiveFlags(std::vector<Handle<GameObject>>& changed) {
    const Transform* parent = transform_.parent();
    // Reads the parent's finished flag, so a parent must be updated before its children; the
    // recursion below keeps that order.
    bool should = !destroyed_ && inWorld() && activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (should != activeInHierarchy_) {
        activeInHierarchy_ = should;
        changed.emplace_back(this);
    }
    for (Transform* child : transform_.children_) child->gameObject().updateActiveFlags(changed);
}

void GameObject::setScene(int scene) {
    scene_ = scene;
    for (Transform* child : transform_.children()) child->gameObject().setScene(scene);
}

void GameObject::reparent(Transform* parent) {
    transform_.detachFromParent();
    if (parent) {
        transform_.parent_ = parent;
        transform_.touchParent();
        parent->children_.push_back(&transform_);
        // The scene has to be settled before refreshActive, because an object in no scene can't be
        // active.
        if (parent->gameObject().scene_ != scene_) setScene(parent->gameObject().scene_);
    }
    refreshActive();
}

std::string GameObject::path() const {
    std::string out;
    // Names are put in front while climbing: "/Title", then "/Popup/Title", then
    // "/HUD/Popup/Title".
    for (const Transform* t = &transform_; t; t = t->parent()) out = "/" + t->gameObject().name() + out;
    return out;
}

void GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.owner_ = this;
    c.world_ = world_;
    c.type_ = &type;
    components_.push_back(std::move(component));
    // Owner, world and type are filled in first, so the world indexes a complete component.
    world_->indexComponent(c);
    setContactCallbacks(contactCallbacks_ | type.contactCallbacks());
    if (activeInHierarchy_) world_->onComponentAdded(c);
}

void GameObject::setContactCallbacks(std::uint8_t callbacks) {
    if (callbacks == contactCallbacks_) return;
    contactCallbacks_ = callbacks;
    // The counter is shared by all objects, so it moves only on a real change, not on every
    // attach.
    ++contactCallbacksRevision_;
}

Component* GameObject::getComponent(const ComponentType& type) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->type().derivesFrom(type, *c)) return c.get();
    return nullptr;
}

int GameObject::sendMessage(std::string_view name, std::span<const Value> args) {
    if (!inWorld()) return 0;
    int received = 0;
    World& world = *world_;  // a receiver may destroy this object
    ComponentSnapshot snapshot(*this);
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Component* c = snapshot[i];
        if (!c || c->destroyed_) continue;
        const OperationInfo* op = c->type().findOperation(name);
        if (!op) continue;
        // Counted before the call, so a receiver that reports an error still counts.
        ++received;
        // Surplus arguments are dropped: three passed to an operation of arity 1 become one. Too
        // few are passed on as they are.
        std::span<const Value> passed = args.subspan(0, std::min<std::size_t>(args.size(), std::size_t(op->arity)));
        world.guarded(*c, "message", [&] {
            std::string error = op->invoke(*c, passed);
            if (!error.empty()) Log::error(c->type().name + "." + std::string(name) + ": " + error);
        });
    }
    return received;
}

}  // namespace engine
