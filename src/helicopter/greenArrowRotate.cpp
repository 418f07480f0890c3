/*
 * Turns its object a small step in each fixed update, about the local axis picked by rotAxis.
 */
#include "helicopter/greenArrowRotate.h"

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Describe.h"

void greenArrowRotate::fixedUpdate() {
    const float degrees = speed * engine::Time::deltaTime();
    engine::Vec3 euler{0.f};
    // The enum values 0 to 2 index the vector, so speed 90 about y over 0.02 seconds gives (0,
    // 1.8, 0).
    euler[int(rotAxis)] = degrees;
    transform().rotate(euler, engine::Space::Self);
}

DESCRIBE_COMPONENT(greenArrowRotate) {
    engine::describe<axis>("axis").VALUE(axis, x).VALUE(axis, y).VALUE(axis, z);
    engine::describe<greenArrowRotate>("greenArrowRotate")
        .FIELD(greenArrowRotate, speed)
        .FIELD(greenArrowRotate, rotAxis);
}
