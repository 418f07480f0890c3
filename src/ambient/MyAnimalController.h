#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
struct Collision;
}  // namespace engine

// An animal or a civilian: wanders between waypoints on its navigation agent (wanderingAI), speaks when hit
// (HumanAI) or stands and plays the camel sequence when hit (idleAI); it flees when shot, jumps away when a car
// touches it and complains when the player bumps into it.
class MyAnimalController : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> waypoints;
    float WalkSpeed = 1;
    float RunSpeed = 1;
    engine::Handle<engine::Animator> myanim;
    std::vector<engine::AudioClip> CivillianMaleClips;
    engine::Handle<engine::GameObject> smoke;
    bool wanderingAI = false;
    bool HumanAI = false;
    bool idleAI = false;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::GameObject> curerntpoint;
    bool HastoChangePath = false;

    void start();
    void fixedUpdate();
    void onTriggerEnter(engine::Collider& other);
    void onCollisionEnter(const engine::Collision& collision);
    void onCollisionExit(const engine::Collision& collision);

    void ChangeDestination();
    engine::Handle<engine::GameObject> GetRandomSpawnPoint() const;
    void Tochange();
    void unCheckBool();
    void AiHit();
    void Hit(int ind);
    void ChangeAiSpeed(float _speed);
    void ResetAiSpeed();
    void ParticleOn();
    void PlayerCOllidingOff();
    engine::Routine CamelAnimations();

    bool playerCollided() const { return IsPlayerCollided_; }
    bool canHitCamel() const { return canHitCamel_; }

private:
    void playRandomClip();

    engine::Handle<engine::NavMeshAgent> agent_;
    bool IsPlayerCollided_ = false;
    bool canHitCamel_ = true;
};
