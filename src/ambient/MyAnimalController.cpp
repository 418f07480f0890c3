/*
 * Moves, voices and animates one figure according to three flags. A wandering figure picks a
 * random waypoint at start and again on a repeating timer, and a shot makes it run for a while. An
 * idle one plays a timed animation sequence instead. Vehicles reach it through the trigger
 * callback and the player through the collision callbacks, where IsPlayerCollided_ holds back
 * repeated complaints.
 */
#include "ambient/MyAnimalController.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Describe.h"

void MyAnimalController::start() {
    if (wanderingAI) {
        // agent_ is filled only for wanderers, so for the other figures ChangeDestination does
        // nothing and ChangeAiSpeed affects the animator alone.
        agent_ = gameObject().getComponent<engine::NavMeshAgent>();
        if (engine::NavMeshAgent* agent = agent_.get()) {
            // The agent's own speed replaces the described values: an agent at 1.5 walks at 1.5
            // and runs at 6.
            WalkSpeed = agent->speed;
            RunSpeed = 4 * agent->speed;
        }
        ChangeDestination();
    }
    // The random first delay spreads out the turns of figures that start together; after it,
    // Tochange repeats every 5 seconds.
    invoke(
        "Tochange", [this] { Tochange(); }, float(engine::Random::range(3, 6)));
    audioSource = gameObject().getComponent<engine::AudioSource>();
}

void MyAnimalController::fixedUpdate() {
    engine::NavMeshAgent* agent = wanderingAI ? agent_.get() : nullptr;
    if (agent && agent->stoppingDistance >= agent->remainingDistance() && !HastoChangePath) HastoChangePath = true;
}

void MyAnimalController::ChangeDestination() {
    // Also called on shots and on bumps by the player, for figures of any kind, so a missing agent
    // is an ordinary case here.
    engine::NavMeshAgent* agent = agent_.get();
    // A figure without waypoints stays where it is.
    if (!agent || waypoints.empty()) return;
    curerntpoint = GetRandomSpawnPoint();
    if (engine::GameObject* point = curerntpoint.get()) agent->setDestination(point->transform().position());
    HastoChangePath = false;
}

engine::Handle<engine::GameObject> MyAnimalController::GetRandomSpawnPoint() const {
    if (waypoints.empty()) return {};
    // Relies on the upper bound being excluded: with 3 waypoints the index is 0, 1 or 2. The point
    // already being walked to can be picked again.
    return waypoints[std::size_t(engine::Random::range(0, int(waypoints.size())))];
}

void MyAnimalController::Tochange() {
    // Returning here also ends the timer, since only the invoke below queues the next call;
    // setting wanderingAI again later does not restart it.
    if (!wanderingAI || !agent_) return;
    ChangeDestination();
    invoke(
        "Tochange", [this] { Tochange(); }, 5);
}

void MyAnimalController::unCheckBool() { HastoChangePath = true; }

void MyAnimalController::playRandomClip() {
    if (CivillianMaleClips.empty()) return;
    const engine::AudioClip& clip =
        CivillianMaleClips[std::size_t(engine::Random::range(0, int(CivillianMaleClips.size())))];
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(clip);
}

void MyAnimalController::AiHit() {
    engine::AudioSource* source = audioSource.get();
    if (HumanAI) {
        // A HumanAI figure speaks a random clip, others play the clip set on their source. An idle
        // figure is left out here because its sound is started in the idle branch below, which
        // would otherwise play it twice.
        playRandomClip();
    } else if (!idleAI && source) {
        source->play();
    }
    // Wandering wins when both flags are set, so such a figure runs and never starts the camel
    // sequence.
    if (wanderingAI) {
        ChangeDestination();
        ChangeAiSpeed(RunSpeed);
    } else if (idleAI) {
        if (source) source->play();
        // Stays false while the sequence runs; CamelAnimations sets it back to true at its end.
        canHitCamel_ = false;
        startRoutine(CamelAnimations());
    }
}

void MyAnimalController::Hit(int ind) {
    // An index outside the clips skips only the sound; the jump below still happens.
    if (ind >= 0 && std::size_t(ind) < CivillianMaleClips.size())
        if (engine::AudioSource* source = audioSource.get()) source->playOneShot(CivillianMaleClips[std::size_t(ind)]);
    if (engine::Animator* animator = myanim.get()) animator->setTrigger("JumpAway");
}

void MyAnimalController::ChangeAiSpeed(float _speed) {
    // Doubles the animation along with the faster walk; ResetAiSpeed puts both back after 5
    // seconds.
    if (engine::Animator* animator = myanim.get()) animator->speed = 2;
    if (engine::NavMeshAgent* agent = agent_.get()) agent->speed = _speed;
    invoke(
        "ResetAiSpeed", [this] { ResetAiSpeed(); }, 5);
}

void MyAnimalController::ResetAiSpeed() {
    if (engine::NavMeshAgent* agent = agent_.get()) agent->speed = WalkSpeed;
    if (engine::Animator* animator = myanim.get()) animator->speed = 1;
}

void MyAnimalController::ParticleOn() { engine::setShown(smoke, false); }

void MyAnimalController::PlayerCOllidingOff() { IsPlayerCollided_ = false; }

engine::Routine MyAnimalController::CamelAnimations() {
    struct Step {
        const char* parameter;
        float value;
        float wait;
    };
    static constexpr Step kSteps[] = {
        {"HumaniodWalk", 0.5f, 3.15f}, {"State", 0.6f, 3}, {"State", 0.8f, 2.6f}, {"State", 1.1f, 0.01f}};
    // Each step sets its value and then holds it for its wait, 3.15 + 3 + 2.6 + 0.01 = 8.76
    // seconds in all. The animator is fetched anew each time, as it may go away during a wait.
    for (const Step& step : kSteps) {
        if (engine::Animator* animator = myanim.get()) animator->setFloat(step.parameter, step.value);
        co_await engine::WaitForSeconds(step.wait);
    }
    if (engine::Animator* animator = myanim.get()) animator->setFloat("State", 0);
    canHitCamel_ = true;
}

void MyAnimalController::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    if (!object.compareTag("Vehicle") && !object.compareTag("otherVehicle")) return;
    int clips = int(CivillianMaleClips.size());
    // Without clips the index 0 is out of range for Hit, which then jumps silently.
    Hit(clips > 0 ? engine::Random::range(0, clips) : 0);
}

void MyAnimalController::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject.get();
    // One complaint per bump: the flag set below blocks further ones until a second after the
    // player has let go.
    if (!other || !other->compareTag("Player") || IsPlayerCollided_) return;
    playRandomClip();
    ChangeDestination();
    IsPlayerCollided_ = true;
}

void MyAnimalController::onCollisionExit(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject.get();
    // The delay keeps a player who rubs along the figure, touching and parting quickly, from
    // setting off a clip at each touch.
    if (other && other->compareTag("Player"))
        invoke(
            "PlayerCOllidingOff", [this] { PlayerCOllidingOff(); }, 1);
}

DESCRIBE_COMPONENT(MyAnimalController) {
    engine::describe<MyAnimalController>("MyAnimalController")
        .FIELD(MyAnimalController, waypoints)
        .FIELD(MyAnimalController, WalkSpeed)
        .FIELD(MyAnimalController, RunSpeed)
        .FIELD(MyAnimalController, myanim)
        .FIELD(MyAnimalController, CivillianMaleClips)
        .FIELD(MyAnimalController, smoke)
        .FIELD(MyAnimalController, wanderingAI)
        .FIELD(MyAnimalController, HumanAI)
        .FIELD(MyAnimalController, idleAI)
        .FIELD(MyAnimalController, audioSource)
        .FIELD(MyAnimalController, curerntpoint)
        .FIELD(MyAnimalController, HastoChangePath)
        .OP(MyAnimalController, ChangeDestination)
        .OP(MyAnimalController, Tochange)
        .OP(MyAnimalController, unCheckBool)
        .OP(MyAnimalController, AiHit)
        .OP(MyAnimalController, Hit)
        .OP(MyAnimalController, ChangeAiSpeed)
        .OP(MyAnimalController, ResetAiSpeed)
        .OP(MyAnimalController, ParticleOn)
        .OP(MyAnimalController, PlayerCOllidingOff);
}
