#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/ResetOnCopy.h"

namespace engine {

// How addForce and addTorque apply their vector at the next physics step.
enum class ForceMode {
    Force,           // continuous, divided by the mass, over the step
    Acceleration,    // continuous, independent of the mass, over the step
    Impulse,         // at once, divided by the mass
    VelocityChange,  // at once, independent of the mass
};

// A physics body. Each physics step a dynamic body (isKinematic false) gathers gravity and the forces added
// since the last step into its velocity, is slowed by its drag and moves its object; a kinematic body moves
// only where game code puts it. Its shapes are the colliders on its object and on the children that have no
// body of their own. Position and rotation are those of the object's transform. Aligned to a cache line, so that
// what the physics step reads of a body (its mass to its pending flag) is one line.
class alignas(64) Rigidbody : public Component {
public:
    float mass = 1.f;
    Vec3 velocity{0.f};
    Vec3 angularVelocity{0.f};  // world axes, radians per second
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.f;             // share of the velocity lost per second
    float angularDrag = 0.05f;    // share of the angular velocity lost per second
    bool freezeRotation = false;  // the body never turns under its angular velocity

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Turning counterpart of addForce; the body turns as a unit-radius mass (no shape-dependent inertia).
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    float speed() const { return glm::length(velocity); }
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body there at the next physics step (before the step's motion).
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // Engine callbacks: the body joins the physics world while enabled and active.
    void onEnable();
    void onDisable();

private:
    friend class PhysicsWorld;
    // What the next step applies. A kinematic mover sets only a position and a turn: those come first, in the
    // same memory line as `any`, and only what was set is cleared after the step.
    struct Pending {
        bool any = false;
        bool pushed = false;  // a force or torque was added
        std::optional<Vec3> position;
        std::optional<Quat> rotation;
        Vec3 force{0.f}, acceleration{0.f}, impulse{0.f}, velocityChange{0.f};
        Vec3 torque{0.f}, angularAcceleration{0.f}, angularImpulse{0.f}, angularVelocityChange{0.f};

        void clear() {
            if (pushed) *this = {};
            position.reset();
            rotation.reset();
            any = false;
        }
    };
    ResetOnCopy<Pending> pending_;
    ResetOnCopy<int> index_;  // in the physics world's list, plus one; 0 when not registered
};

}  // namespace engine
