#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f};  // away from the other shape, towards the receiver
    float separation = 0.f;      // negative while the shapes overlap
};

// What a receiver of onCollisionEnter/Stay/Exit learns about the shape it touches.
struct Collision {
    Handle<Collider> collider;           // the other shape
    Handle<GameObject> gameObject;       // the other shape's object
    Handle<Rigidbody> rigidbody;         // the other shape's body; empty for a static shape
    Vec3 relativeVelocity{0.f};          // the other body's velocity as seen from the receiver's body
    std::vector<ContactPoint> contacts;  // one point per touching pair of shapes; none when it ends
};

}  // namespace engine
