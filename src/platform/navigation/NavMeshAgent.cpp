/*
 * Moves the object one step per update along a straight line over the ground. setDestination only
 * records the goal; update does the moving and turning. Arriving does not clear the goal, so
 * hasPath stays true until resetPath.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {
Vec3 overTheGround(Vec3 v) { return {v.x, 0.f, v.z}; }
}  // namespace

bool NavMeshAgent::setDestination(Vec3 target) {
    destination_ = target;
    // A zero vector fails the facing test in update, so the turn is worked out anew.
    faced_ = Vec3(0.f);
    hasDestination_ = true;
    return true;
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    velocity_ = Vec3(0.f);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.f;
    return glm::length(overTheGround(destination_ - transform().position()));
}

void NavMeshAgent::update() {
    velocity_ = Vec3(0.f);
    const float dt = world().clock().deltaTime;
    // Written as !(dt > 0) to stop on NaN too; the division by dt below needs this.
    if (!hasDestination_ || isStopped || !(dt > 0.f)) return;
    Transform& t = transform();
    const Vec3 position = t.position();
    const Vec3 way = overTheGround(destination_ - position);
    const float remaining = glm::length(way);
    // The tiny limit keeps the division by remaining sound when stoppingDistance is 0.
    if (remaining <= stoppingDistance || remaining < 1e-6f) return;
    // Capped so it cannot overshoot: speed 3.5 and dt 0.1 give 0.35, but only 0.2 when 0.2 is
    // left.
    const float step = std::min(std::max(speed, 0.f) * dt, remaining);
    const Vec3 direction = way / remaining;
    t.setPosition(position + direction * step);
    velocity_ = direction * (step / dt);
    // Once it faces the way it goes, it stays turned until the way changes: no turning work on a straight walk.
    if (updateRotation && step > 0.f && glm::dot(direction, faced_) < 0.999999f) {
        const Quat wanted = lookRotation(direction);
        const Quat turned = rotateTowards(t.rotation(), wanted, std::max(angularSpeed, 0.f) * dt);
        t.setRotation(turned);
        faced_ = turned == wanted ? direction : Vec3(0.f);
    }
}

void NavMeshAgent::onDisable() { velocity_ = Vec3(0.f); }

}  // namespace engine
