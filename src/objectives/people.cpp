/*
 * Carries a waiting passenger from the stop into the player's car. Entering the pickup zone stores
 * the car's record, holds the car, sends the person walking and starts the `picked` routine, which
 * sleeps until update() measures the person close enough to the door and sets `reached`. The
 * routine then attaches the person to the car, releases it, adds the person to PeoplePicked,
 * advances the mission's count and hides the person. `holding_` records whether this person is the
 * one holding the car, so that disabling releases only a hold of its own.
 */
#include "objectives/people.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "hub/CarComponents.h"
#include "hub/GameKit.h"
#include "objectives/MissionProgress.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/CarDrive.h"

using engine::GameObject;
using engine::Handle;

// The car drives off from rest when it is let go.
void people::holdCar(CarComponents& car, bool hold) {
    // Drive and rigidbody are looked up on the record's own object, and each is optional:
    // whichever is missing is skipped.
    GameObject& object = car.gameObject();
    if (engine::CarDrive* drive = object.getComponent<engine::CarDrive>()) drive->setEnabled(!hold);
    if (engine::Rigidbody* body = object.getComponent<engine::Rigidbody>()) {
        body->isKinematic = hold;
        if (hold) {
            body->velocity = engine::Vec3(0.f);
            body->angularVelocity = engine::Vec3(0.f);
        }
    }
}

// The result is never null, so callers use it without a check.
GameObject* people::boardingPoint(CarComponents& car) {
    if (GameObject* door = car.backDoor.get()) return door;
    return &car.gameObject();
}

void people::setWalking(GameObject& person, bool walking) {
    if (engine::Animator* animator = person.getComponent<engine::Animator>())
        animator->setFloat("Forward", walking ? walkForward : 0.f);
}

// The handle stays empty until this has run or when there is no animator, so onTriggerEnter tests
// it before use.
void people::start() { anim = gameObject().getComponent<engine::Animator>(); }

void people::onEnable() {
    // `reached` stays set after boarding, so a passenger shown again at a drop-off point neither
    // opens its zone nor draws the arrow to itself.
    if (reached) return;
    GameKit::showCarArrow(&gameObject(), true);
    if (engine::SphereCollider* zone = gameObject().getComponent<engine::SphereCollider>()) zone->setEnabled(true);
    // The first child is shown and hidden together with the pickup zone, so the order of the
    // children matters.
    if (transform().childCount() > 0) transform().child(0).gameObject().setActive(true);
}

// A person taken away while holding the car (the mission given up, its passengers removed) lets it go.
void people::onDisable() {
    if (engine::SphereCollider* zone = gameObject().getComponent<engine::SphereCollider>()) zone->setEnabled(false);
    if (transform().childCount() > 0) transform().child(0).gameObject().setActive(false);
    // The car's record remains stored after boarding, so the flag is needed: a passenger destroyed
    // during a drop-off must not release the car that the destination is holding.
    if (holding_) Components(false);
}

void people::onCollisionEnter(const engine::Collision& collision) {
    const GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag("Ground")) return;
    // Once on the ground the body becomes kinematic, so gravity and pushes no longer move the
    // person.
    if (engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void people::update() {
    engine::NavMeshAgent* agent = nav.get();
    CarComponents* car = carComponents.get();
    if (agent && agent->enabled() && car) {
        const engine::Vec3 door = boardingPoint(*car)->transform().position();
        // A straight line in three dimensions, height included. A distance of 1.9 sets `reached`,
        // exactly 2 does not, and moving away again does not clear it.
        distance = glm::length(door - transform().position());
        if (distance < reachDistance) reached = true;
    }
    MissionProgress* mission = MissionProgress::running.get();
    if (mission && mission->missionStarted() && mission->missionTimeLeft() < releaseTime) Components(false);
}

// Only a passenger of the mission being played gets in: one left standing by a mission lost while they waited
// takes no car.
bool people::waitsForTheRunningMission() const {
    const MissionProgress* mission = MissionProgress::running.get();
    if (!mission || !mission->missionStarted()) return false;
    const auto& waiting = mission->peopletoPick;
    // Being on the list of the running mission is what counts; a person in the scene who is not on
    // it is refused even while a mission runs.
    return std::find(waiting.begin(), waiting.end(), &gameObject()) != waiting.end();
}

void people::onTriggerEnter(engine::Collider& other) {
    GameObject& body = other.gameObject();
    if (!gameObject().activeInHierarchy() || !GameKit::isPlayerCar(body) || !waitsForTheRunningMission()) return;
    // The collider may sit on a child of the car, while the record and the rigidbody are looked
    // for on the root.
    GameObject& root = body.transform().root().gameObject();
    CarComponents* record = root.getComponent<CarComponents>();
    if (!record) return;  // a bike carries no passengers
    carComponents = record;
    if (engine::NavMeshAgent* agent = nav.get()) agent->setEnabled(true);
    const engine::Rigidbody* rootBody = root.getComponent<engine::Rigidbody>();
    if (rootBody && rootBody->speed() >= tooFast) return;
    engine::setShown(particle, false);
    CarComponents* car = carComponents.get();
    // The target is set once and not followed: the car is held just below, so its door stays where
    // it was measured.
    if (engine::NavMeshAgent* agent = nav.get(); agent && car)
        agent->setDestination(boardingPoint(*car)->transform().position());
    if (engine::Animator* animator = anim.get()) animator->setFloat("Forward", walkForward);
    Components(true);
    startRoutine(picked(Handle<GameObject>(&body)));
}

void people::Components(bool flag) {
    CarComponents* car = carComponents.get();
    if (!car) return;
    holdCar(*car, flag);
    // Reached only with a car record, so the flag cannot claim a hold when there is no car.
    holding_ = flag;
}

// Takes a handle because the car can be destroyed while the routine waits. In that case it ends
// without counting the passenger.
engine::Routine people::picked(Handle<GameObject> g) {
    PlayeSoundOnPickup();
    co_await engine::WaitUntil([this] { return reached; });
    GameObject* entered = g.get();
    if (!entered) co_return;
    transform().setParent(&entered->transform().root());
    // Clears `holding_` as well, so hiding the person at the end does not release the car a second
    // time.
    Components(false);
    // Appending keeps the list in boarding order, which a stop of several relies on when it takes
    // the front entry as the passenger longest aboard.
    if (CarComponents* car = entered->getComponentInParent<CarComponents>())
        car->PeoplePicked.emplace_back(&gameObject());
    MissionProgress::currentCheckPoint += 1;
    MissionProgress* mission = MissionProgress::running.get();
    GameKit::showProgress("People ", MissionProgress::currentCheckPoint, mission ? mission->peopletoPick.size() : 0);
    if (mission) {
        mission->CheckAllPicked(0);
        mission->check();
    }
    ActiveOtherPeople();
    gameObject().setActive(false);
}

void people::PlayeSoundOnPickup() {
    if (OnPickupSounds.empty()) return;
    GameKit::playEffectClip(OnPickupSounds[std::size_t(engine::Random::range(0, int(OnPickupSounds.size())))]);
}

void people::ActiveOtherPeople() {
    if (MissionProgress* mission = MissionProgress::running.get()) mission->spawnNextPassenger();
}

void people::UpdateArrow() {
    MissionProgress* mission = MissionProgress::running.get();
    // A negative count is turned away before the conversion to an unsigned index, where it would
    // become a huge number.
    if (!mission || MissionProgress::currentCheckPoint < 0) return;
    // The number already picked up doubles as the index of the next passenger: after two pickups,
    // entry 2 is the third person.
    const std::size_t waiting = std::size_t(MissionProgress::currentCheckPoint);
    if (waiting >= mission->peopletoPick.size()) return;
    GameObject* next = mission->peopletoPick[waiting].get();
    if (next && next->activeInHierarchy()) GameKit::showCarArrow(next, true);
}

DESCRIBE_COMPONENT(people) {
    engine::describe<people>("people")
        .FIELD(people, nav)
        .FIELD(people, distance)
        .FIELD(people, particle)
        .FIELD(people, OnPickupSounds)
        .FIELD(people, reached)
        .FIELD(people, carStopDist)
        .OP(people, Components)
        .OP(people, PlayeSoundOnPickup)
        .OP(people, ActiveOtherPeople)
        .OP(people, UpdateArrow);
}
