#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A ball around the centre; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    void place(ShapeGeometry& out) const override;
    Measures measures() const override { return {center.x, center.y, center.z, radius, 0.f, 0.f}; }
    MeasuresCheck measuresCheck() const override { return &measuresChanged<SphereCollider>; }
};

}  // namespace engine
