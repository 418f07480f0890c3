/*
 * Turns the object towards its target anew each frame, so a moving goal is followed; without a
 * target the last rotation stays.
 */
#include "objectives/LookAtArrow.h"

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/scene/Describe.h"

void LookAtArrow::update() {
    if (engine::GameObject* goal = target.get()) transform().lookAt(goal->transform().position(), engine::kVecUp);
}

DESCRIBE_COMPONENT(LookAtArrow) { engine::describe<LookAtArrow>("LookAtArrow").FIELD(LookAtArrow, target); }
