#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
struct Collision;
}

// A missile: pushed forward once when it starts, gone after its lifetime or at its first collision, where it
// leaves a copy of its collision effect for 2 seconds.
class MissileMover : public engine::Component {
public:
    int Lifetime = 5;  // seconds
    float Speed = 80;
    float damage = 10;  // the weapon decides the damage; kept for the scenes
    engine::Handle<engine::GameObject> collisionEffect;

    void start();
    void onCollisionEnter(const engine::Collision& collision);
};
