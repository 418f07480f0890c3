#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::place(ShapeGeometry& out) const {
    const Placement p = placement();
    out = ShapeGeometry::box(p.center, p.axes, size * 0.5f * p.scale);
}

}  // namespace engine
