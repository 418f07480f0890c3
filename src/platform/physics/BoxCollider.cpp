/*
 * Writes the box's placement into the shape record its caller passes in.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::place(ShapeGeometry& out) const {
    const Placement p = placement();
    out.kind = ShapeGeometry::Kind::Box;
    out.center = p.center;
    out.axes = p.axes;
    // The abs keeps the half extents from going negative under a mirrored scale.
    out.halfExtents = glm::abs(size_ * 0.5f * p.scale);
    out.halfSegment = Vec3(0.f);
    out.radius = 0.f;
}

}  // namespace engine
