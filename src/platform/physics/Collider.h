#pragma once
#include <array>
#include <bit>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ResetOnCopy.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {

class Rigidbody;

// Base of the collision shapes. A shape takes part in physics while it is enabled on an active object:
// it touches other shapes (isTrigger false) or reports what passes through it (isTrigger true).
// It belongs to the body on its object or the nearest parent that has one; without one it is static.
class Collider : public Component {
public:
    Vec3 center{0.f};  // in the object's local space
    bool isTrigger = false;

    // The body on this object or the nearest parent that has one (nullptr for a static shape). While that body
    // is switched off the physics world treats the shape as static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const { return worldGeometry().bounds(); }
    // The shape as placed in the world by its object's transform (scale included; a rotated parent with uneven
    // scale does not shear it).
    ShapeGeometry worldGeometry() const {
        ShapeGeometry g;
        place(g);
        return g;
    }
    // Writes worldGeometry() into out (the physics step's way, without a copy).
    virtual void place(ShapeGeometry& out) const = 0;
    // The shape's own measures (centre, then sizes): while they and the transforms above stay the same, the shape
    // placed earlier still holds.
    using Measures = std::array<float, 6>;
    virtual Measures measures() const = 0;
    // For reading many shapes in a row, without the virtual call: stores the shape's measures into `last` and
    // tells whether they differ from what it held, bit for bit.
    using MeasuresCheck = bool (*)(const Collider&, Measures& last);
    virtual MeasuresCheck measuresCheck() const = 0;

    // Engine callbacks: the shape joins the physics world while enabled and active.
    void onEnable();
    void onDisable();

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    template <class Shape>
    static bool measuresChanged(const Collider& shape, Measures& last) {
        const Measures now = static_cast<const Shape&>(shape).measures();
        std::uint32_t differ = 0;
        for (std::size_t k = 0; k < now.size(); ++k)
            differ |= std::bit_cast<std::uint32_t>(now[k]) ^ std::bit_cast<std::uint32_t>(last[k]);
        last = now;
        return differ != 0;
    }

    // Where the shape's centre lies in the world, how it is turned and scaled.
    struct Placement {
        Vec3 center;
        glm::mat3 axes;  // columns: the object's x, y and z in the world
        Vec3 scale;      // of the object, absolute
    };
    Placement placement() const;

private:
    friend class PhysicsWorld;
    struct Registration {
        int index = -1;            // in the physics world's list, -1 when not registered
        std::uint32_t serial = 0;  // order of registration; orders pairs and events
    };
    ResetOnCopy<Registration> registration_;
};

}  // namespace engine
