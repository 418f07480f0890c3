/*
 * Stores what game code asks of a body in `pending_` until the next physics step, and registers
 * the body with the PhysicsWorld while it is enabled. Forces and torques add up over calls; of
 * several positions or turns, the last one counts.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Each mode has its own sum because mass and step length are not applied here, so modes may be
// mixed freely between two steps.
void accumulate(Vec3 v, ForceMode mode, Vec3& force, Vec3& acceleration, Vec3& impulse, Vec3& velocityChange) {
    switch (mode) {
        case ForceMode::Force:
            force += v;
            break;
        case ForceMode::Acceleration:
            acceleration += v;
            break;
        case ForceMode::Impulse:
            impulse += v;
            break;
        case ForceMode::VelocityChange:
            velocityChange += v;
            break;
    }
}
}  // namespace

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    Pending& p = pending_.value;
    // `pushed` makes Pending::clear() wipe the sums; without it this force would still be there
    // for the following step.
    p.any = p.pushed = true;
    accumulate(force, mode, p.force, p.acceleration, p.impulse, p.velocityChange);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    Pending& p = pending_.value;
    p.any = p.pushed = true;
    accumulate(torque, mode, p.torque, p.angularAcceleration, p.angularImpulse, p.angularVelocityChange);
}

Vec3 Rigidbody::position() const { return transform().position(); }

Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::movePosition(Vec3 position) {
    pending_.value.position = position;
    pending_.value.any = true;
}

void Rigidbody::moveRotation(Quat rotation) {
    pending_.value.rotation = glm::normalize(rotation);
    pending_.value.any = true;
}

void Rigidbody::onEnable() { world().service<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
    if (auto* physics = world().findService<PhysicsWorld>()) physics->removeBody(*this);
}

}  // namespace engine
