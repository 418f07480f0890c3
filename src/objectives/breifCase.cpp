/*
 * The first touch that counts sets the mark and schedules the removal; during the delay the mark
 * turns away further touches, so the case is not scheduled for removal again.
 */
#include "objectives/breifCase.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

void breifCase::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    if (destroyed || !(body.compareTag("Vehicle") || body.compareTag("PlayerTrigger"))) return;
    destroyed = true;
    world().destroy(gameObject(), removalDelay);
}

DESCRIBE_COMPONENT(breifCase) { engine::describe<breifCase>("breifCase").FIELD(breifCase, destroyed); }
