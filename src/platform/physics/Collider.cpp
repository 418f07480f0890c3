/*
 * Works out where a collider's shape sits in the world and tells the physics service when it is
 * enabled, changed or disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(true); }

Collider::Placement Collider::placement() const {
    const Transform& t = transform();
    if (!t.parent()) {  // the common case, without walking up the hierarchy
        const glm::mat3 axes = glm::mat3_cast(t.localRotation());
        const Vec3 scale = t.localScale();
        // The centre moves by the signed scale, so mirroring flips it, while the returned scale is
        // absolute to keep sizes positive.
        return {t.localPosition() + axes * (center_ * scale), axes, glm::abs(scale)};
    }
    return {t.transformPoint(center_), glm::mat3_cast(t.rotation()), glm::abs(t.lossyScale())};
}

void Collider::changed() {
    if (registration_.value.index < 0) return;
    if (auto* physics = world().findService<PhysicsWorld>()) physics->shapeChanged(*this);
}

void Collider::onEnable() { world().service<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
    // Unlike onEnable, this allows for the physics service being absent, and then removes nothing.
    if (auto* physics = world().findService<PhysicsWorld>()) physics->removeCollider(*this);
}

}  // namespace engine
