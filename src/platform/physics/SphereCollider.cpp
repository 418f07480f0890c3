/*
 * Places a ball with its largest scale axis: radius 0.5 at scale (1, 3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::place(ShapeGeometry& out) const {
    const Placement p = placement();
    out = ShapeGeometry::sphere(p.center, radius_ * std::max({p.scale.x, p.scale.y, p.scale.z}));
}

}  // namespace engine
