/*
 * Each update walks the object by the wish of the control component beside it.
 */
#include "platform/character/OnFootCharacter.h"

#include <glm/geometric.hpp>

#include "platform/character/OnFootUserControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

void OnFootCharacter::update() {
    const OnFootUserControl* control = gameObject().getComponent<OnFootUserControl>();
    if (!control) return;
    Vec3 wish = control->move();
    // Leaves before normalize would divide by a length near zero, so the object keeps its last
    // facing.
    if (glm::length(wish) < 1e-4f) return;
    float dt = Time::deltaTime();
    Transform& body = transform();
    body.setPosition(body.position() + wish * (moveSpeed * dt));
    body.setRotation(rotateTowards(body.rotation(), lookRotation(glm::normalize(wish), kVecUp), turnSpeed * dt));
}

}  // namespace engine
