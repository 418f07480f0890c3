#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of the given size around the centre, turned with its object.
class BoxCollider final : public Collider {
public:
    Vec3 size{1.f};

    void place(ShapeGeometry& out) const override;
};

}  // namespace engine
