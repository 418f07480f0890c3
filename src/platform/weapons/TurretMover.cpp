/*
 * Searches for the nearest tagged object on each update and rotates the turret a limited step
 * toward it. Nothing is remembered between updates, so the aim can switch as soon as another
 * target comes closer.
 */
#include "platform/weapons/TurretMover.h"

#include <limits>

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

Transform& TurretMover::turretTransform() const {
    GameObject* part = turret.get();
    return part ? part->transform() : transform();
}

GameObject* TurretMover::findTarget() const {
    const Vec3 from = turretTransform().position();
    GameObject* nearest = nullptr;
    float best = range > 0 ? range : std::numeric_limits<float>::infinity();
    auto consider = [&](GameObject& candidate) {
        const float d = distance(from, candidate.transform().position());
        // Starting from the range makes this one test both the range limit and the nearest search;
        // at equal distance the later candidate wins.
        if (d <= best) {
            best = d;
            nearest = &candidate;
        }
    };
    world().forEachWithTag(targetTag, consider);
    for (const std::string& tag : extraTargetTags) world().forEachWithTag(tag, consider);
    return nearest;
}

void TurretMover::update() {
    GameObject* target = findTarget();
    if (!target) return;
    Transform& t = turretTransform();
    Vec3 toTarget = target->transform().position() - t.position();
    if (glm::length(toTarget) < 1e-4f) return;
    // At 120 degrees a second, a 0.02 second frame turns at most 2.4 degrees.
    t.setRotation(rotateTowards(t.rotation(), lookRotation(toTarget), turnSpeed * Time::deltaTime()));
}

}  // namespace engine
