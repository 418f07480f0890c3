#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A ball around the centre; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) {
        radius_ = radius;
        changed();
    }

    void place(ShapeGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
