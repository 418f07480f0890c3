#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of the given size around the centre, turned with its object.
class BoxCollider final : public Collider {
public:
    Vec3 size{1.f};

    void place(ShapeGeometry& out) const override;
    Measures measures() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
    MeasuresCheck measuresCheck() const override { return &measuresChanged<BoxCollider>; }
};

}  // namespace engine
