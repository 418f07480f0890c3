#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class CarComponents;
namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
struct Collision;
}  // namespace engine

// A passenger waiting at a stop of a pickup mission. The player's car driving into the person's pickup zone
// slower than `tooFast` is held still while the person walks to its rear door; the person then rides along,
// hidden, as a child of the car and in its record's `PeoplePicked`, the mission HUD counts the passenger and
// the next one of the mission is revealed. A drop-off point (`destination`) lets the person out again.
class people : public engine::Component {
public:
    static constexpr float tooFast = 30;        // m/s: the car must come slower
    static constexpr float reachDistance = 2;   // from the rear door
    static constexpr float walkForward = 0.5f;  // "Forward" while walking
    static constexpr float releaseTime = 2;     // s left on the clock when a held car is let go

    engine::Handle<engine::NavMeshAgent> nav;
    float distance = 0;  // last measured from the person to the car's rear door
    engine::Handle<engine::GameObject> particle;
    std::vector<engine::AudioClip> OnPickupSounds;
    bool reached = false;  // at the car's rear door
    float carStopDist = 0;

    void start();
    void onEnable();
    void onDisable();
    void onCollisionEnter(const engine::Collision& collision);
    void update();
    void onTriggerEnter(engine::Collider& other);

    // Holds the car that came for the person (flag true: drive off, body kinematic) or releases it.
    void Components(bool flag);
    engine::Routine picked(engine::Handle<engine::GameObject> g);
    void PlayeSoundOnPickup();
    // Reveals the next passenger of the running pickup mission.
    void ActiveOtherPeople();
    // Points the car's arrow at the passenger waiting now, if that one is shown.
    void UpdateArrow();

    CarComponents* car() const { return carComponents.get(); }
    // Where the person walks to board: the car's rear door, or the car itself when its record has none.
    static engine::GameObject* boardingPoint(CarComponents& car);
    // Sets "Forward" on the person's animation controller, if it has one.
    static void setWalking(engine::GameObject& person, bool walking);
    // Holds a car still (its drive off, its body kinematic and at rest) or lets it drive again.
    static void holdCar(CarComponents& car, bool hold);

private:
    bool waitsForTheRunningMission() const;

    engine::Handle<engine::Animator> anim;
    engine::Handle<CarComponents> carComponents;
    bool holding_ = false;  // this person holds the car
};
