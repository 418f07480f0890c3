#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int scene)
    : world_(&world), name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->indexTag(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    const Transform* parent = transform_.parent();
    bool should = !destroyed_ && inWorld() && activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (should != activeInHierarchy_) {
        activeInHierarchy_ = should;
        if (should) world_->onObjectActivated(*this);
        else world_->onObjectDeactivated(*this);
    }
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().refreshActive();
}

void GameObject::setScene(int scene) {
    scene_ = scene;
    for (Transform* child : transform_.children()) child->gameObject().setScene(scene);
}

void GameObject::reparent(Transform* parent) {
    transform_.detachFromParent();
    if (parent) {
        transform_.parent_ = parent;
        parent->children_.push_back(&transform_);
        if (parent->gameObject().scene_ != scene_) setScene(parent->gameObject().scene_);
    }
    refreshActive();
}

std::string GameObject::path() const {
    std::string out;
    for (const Transform* t = &transform_; t; t = t->parent()) out = "/" + t->gameObject().name() + out;
    return out;
}

void GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) world_->onComponentAdded(c);
}

Component* GameObject::getComponent(const ComponentType& type) const {
    for (auto& c : components_)
        if (!c->destroyed_ && type.isInstance && type.isInstance(*c)) return c.get();
    return nullptr;
}

int GameObject::sendMessage(std::string_view name, std::span<const Value> args) {
    if (!inWorld()) return 0;
    int received = 0;
    std::vector<Component*> snapshot;
    for (auto& c : components_) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        if (c->destroyed_) continue;
        const OperationInfo* op = c->type().findOperation(name);
        if (!op) continue;
        ++received;
        std::span<const Value> passed = args.subspan(0, std::min<std::size_t>(args.size(), std::size_t(op->arity)));
        world_->guarded(*c, "message", [&] {
            std::string error = op->invoke(*c, passed);
            if (!error.empty()) Log::error(c->type().name + "." + std::string(name) + ": " + error);
        });
    }
    return received;
}

}  // namespace engine
