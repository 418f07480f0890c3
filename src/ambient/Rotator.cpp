/*
 * Accumulates yaw: each update reads the current angle back from the transform and adds to it, so
 * turns made by other code are kept.
 */
#include "ambient/Rotator.h"

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Describe.h"

void Rotator::update() {
    time_ += engine::Time::deltaTime();
    float yaw = transform().eulerAngles().y + curve.evaluate(time_) * speed;
    transform().setEulerAngles({0, yaw, 0});
}

DESCRIBE_COMPONENT(Rotator) { engine::describe<Rotator>("Rotator").FIELD(Rotator, curve).FIELD(Rotator, speed); }
