#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class ObjectPool;
class Rigidbody;
}  // namespace engine

// The hit points of a helicopter that can be shot down: the player's and the enemies of the helicopter
// missions. Shots call ApplyDamage; at exactly 0 the kill counts for the running mission, the next enemy comes
// in, the "Enemies" counter moves on and the wreck goes (back to its pool when it has one). The player's own
// helicopter lost reloads the play scene.
class DamageManager : public engine::Component {
public:
    std::vector<engine::AudioClip> HitSound;
    engine::Handle<engine::GameObject> Effect;
    std::int32_t HP = 100;
    engine::Handle<engine::ObjectPool> objPool;
    bool IsGroundedHeli = false;
    int tempCounter = 0;
    bool isPlayer = false;

    void awake();
    void start();
    void ApplyDamage(int damage);
    void SpawnOtherHeliOnDestroy(int ind);
    void Dead();
    engine::Routine PlayerDied();

private:
    engine::Handle<engine::Rigidbody> body_;
};
