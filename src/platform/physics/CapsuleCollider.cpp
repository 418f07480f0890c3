/*
 * Turns the capsule's local settings and its object's transform into a world-space segment and
 * radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::place(ShapeGeometry& out) const {
    const Placement p = placement();
    const int axis = std::clamp(direction_, 0, 2);
    float across = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, p.scale[i]);
    const float worldRadius = radius_ * across;
    // Height 2 and radius 0.5 at scale 1 give 0.5; a height below the diameter gives 0, a ball.
    const float halfLength = std::max(0.f, height_ * p.scale[axis] * 0.5f - worldRadius);
    const Vec3 half = p.axes[axis] * halfLength;
    out = ShapeGeometry::capsule(p.center - half, p.center + half, worldRadius);
}

}  // namespace engine
