#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Handle<Collider> collider;
    Handle<GameObject> gameObject;  // the shape's object
    Handle<Rigidbody> rigidbody;    // the shape's body, empty for a static shape
};

}  // namespace engine
