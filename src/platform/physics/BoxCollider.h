#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of the given size around the centre, turned with its object.
class BoxCollider final : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size) {
        size_ = size;
        changed();
    }

    void place(ShapeGeometry& out) const override;

private:
    Vec3 size_{1.f};
};

}  // namespace engine
