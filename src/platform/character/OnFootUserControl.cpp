/*
 * Turns two input axes into a wish on the ground plane.
 */
#include "platform/character/OnFootUserControl.h"

#include <glm/geometric.hpp>

#include "platform/input/Input.h"

namespace engine {

Vec3 OnFootUserControl::move() const {
    if (!isActiveAndEnabled()) return kVecZero;
    Vec3 wish{Input::getAxis("Horizontal"), 0, Input::getAxis("Vertical")};
    float length = glm::length(wish);
    // Both axes at 1 give length 1.41, scaled to about (0.71, 0, 0.71).
    return length > 1 ? wish / length : wish;
}

}  // namespace engine
