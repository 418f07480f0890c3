#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule around the centre: a cylinder of the given radius with half-ball ends, height from end to end,
// lying along the object's local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) {
        radius_ = radius;
        changed();
    }
    float height() const { return height_; }
    void setHeight(float height) {
        height_ = height;
        changed();
    }
    int direction() const { return direction_; }
    void setDirection(int direction) {
        direction_ = direction;
        changed();
    }

    void place(ShapeGeometry& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
