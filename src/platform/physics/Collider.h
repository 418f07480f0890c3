#pragma once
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
// Its measures are set through the setters, which tell the physics world to place the shape again: the step
// looks only at the shapes that changed or moved.
class Collider : public Component {
public:
    Vec3 center() const { return center_; }  // in the object's local space
    void setCenter(Vec3 center) {
        center_ = center;
        changed();
    }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) {
        isTrigger_ = trigger;
        changed();
    }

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

    // Engine callbacks: the shape joins the physics world while enabled and active.
    void onEnable();
    void onDisable();

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // The shape's measures changed: the physics world places it again at its next step.
    void changed();

    // Where the shape's centre lies in the world, how it is turned and scaled.
    struct Placement {
        Vec3 center;
        glm::mat3 axes;  // columns: the object's x, y and z in the world
        Vec3 scale;      // of the object, absolute
    };
    Placement placement() const;

private:
    friend class PhysicsWorld;
    Vec3 center_{0.f};
    bool isTrigger_ = false;
    struct Registration {
        int index = -1;            // in the physics world's list, -1 when not registered
        std::uint32_t serial = 0;  // order of registration; orders pairs and events
    };
    ResetOnCopy<Registration> registration_;
};

}  // namespace engine
