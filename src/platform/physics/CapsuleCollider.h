#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule around the centre: a cylinder of the given radius with half-ball ends, height from end to end,
// lying along the object's local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    void place(ShapeGeometry& out) const override;
    Measures measures() const override { return {center.x, center.y, center.z, radius, height, float(direction)}; }
    MeasuresCheck measuresCheck() const override { return &measuresChanged<CapsuleCollider>; }
};

}  // namespace engine
