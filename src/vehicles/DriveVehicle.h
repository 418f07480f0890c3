#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "vehicles/CharacterComponents.h"

namespace engine {
class Animator;
class Camera;
class CarDrive;
class Collider;
class HudNavigationSystem;
class TrafficDriver;
}  // namespace engine
class BikeComponents;
class CarComponents;
struct CameraViewSetting;
class CarScriptsHandling;
class HeliComponents;
class HeliController1;

// The car and helicopter sequences share their numbering.
enum class PlayerCarStatus : std::int32_t {
    Idle = 0,
    OpenDoor = 1,
    inCar = 2,
    RollDoor = 3,
    Sit = 4,
    OutCar = 5,
    CloseDoor = 6
};
enum class PlayerHeliStatus : std::int32_t {
    Idle = 0,
    OpenDoor = 1,
    inHeli = 2,
    RollDoor = 3,
    Sit = 4,
    OutHeli = 5,
    CloseDoor = 6
};
enum class PlayerBikeStatus : std::int32_t { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

// The player's character: takes it into and out of vehicles at their door handles (trigger volumes tagged
// "HandleTrigger"), and is the mission code's way to ask about and act on the player's vehicle.
class DriveVehicle : public engine::Component {
public:
    static engine::Handle<DriveVehicle> driveVehicle;

    CharacterComponents characterComponents;
    engine::Handle<engine::Camera> ThirdPersonCam;
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
    PlayerHeliStatus playerheliStatus = PlayerHeliStatus::Idle;
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    bool gettingOnHeli = false;
    bool invehicle = false;  // the player sits in a car or the helicopter
    engine::Handle<engine::Animator> m_AnimController;
    engine::Handle<CarComponents> carComponents;
    engine::Handle<BikeComponents> bikeComponents;
    engine::Handle<HeliComponents> heliComponents;
    engine::Handle<HeliController1> helicopterController;
    engine::Handle<CarScriptsHandling> carScriptsHandling;
    engine::Handle<engine::TrafficDriver> m_TrafficDriver;
    engine::Handle<engine::CarDrive> m_CarDrive;
    engine::Handle<engine::GameObject> handleTrigger;
    engine::Handle<engine::GameObject> door;
    engine::Handle<engine::GameObject> sitPoint;
    engine::Handle<engine::GameObject> BreifCase;
    engine::Handle<engine::HudNavigationSystem> hudSystem;

    void start();
    void update();
    void onTriggerStay(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);

    // On-foot controller parts and collision shape on (true) or off, body non-kinematic (true) or kinematic.
    void ComponentsStatus(bool active);
    // Starts a picked mission whose start waits for the player to board.
    void GetMissionStarter();
    // One step of the car machine; see the states of PlayerCarStatus.
    void GetinCar();
    // One step of the bike machine; see the states of PlayerBikeStatus.
    void GetinBike();
    // One step of the helicopter machine; see the states of PlayerHeliStatus.
    void GetinHeli();
    // Starts the chosen car's radio, or its siren for a police car or an ambulance, once per ride.
    void PlayRadio();

    // Points the car's arrow at the target (flag true) or hides it (no target, flag false); on foot, it waits
    // until the player boards.
    static void ShowCarArrow(engine::Handle<engine::GameObject> target, bool flag);
    engine::Routine CarArrowRoutine(engine::Handle<engine::GameObject> target, bool flag);

    // Holds the car the player sits in (flag false: drive off, body kinematic, moved to the point's position
    // and rotation) or releases it where it stands (flag true). Forwards to the singleton; nothing without one.
    static void DisableCarComponents(bool flag, engine::Handle<engine::GameObject> t);
    // The car is the one whose drive component is on the character or its parents; none: nothing happens.
    void DisableCarComp(bool flag, engine::Handle<engine::GameObject> t);

    // Hides every mission spot marker (the children of the mission manager's particleParent).
    void DeactivateAllOthers();

private:
    // F held now and let go since it last started a boarding or a leaving: a held F does one of them, the next
    // takes a new press. Within the frame that used it, the press still counts for every handle the player
    // stands in.
    bool newPressOfF();
    void useF();

    bool fInUse_ = false;
    std::uint64_t fUsedInFrame_ = 0;
    std::optional<std::uint64_t> fPressFrame_;  // the frame F last went down in

    float progress() const;
    void restartAnimation();
    void enter(PlayerCarStatus status);
    void enter(PlayerHeliStatus status);
    void enter(PlayerBikeStatus status);
    void setHeliView(bool flying);
    void slideToward(const engine::GameObject& point);
    void turnToward(const engine::GameObject& point);
    void swingDoor(engine::Vec3 euler, float degreesPerSecond);
    // The car's mission spot, while no in-car mission runs and the given driver has a mission.
    void showMissionTriggerOfHasMissionCar(const engine::TrafficDriver* driver);
    void setControlPanels(bool inCar);
    void setCameras(bool vehicle);
    // Points the vehicle camera at the vehicle of the handle, as the record's camera setting says.
    void aimVehicleCamera(const CameraViewSetting& view);
    bool atHandle() const;
    // One frame of the walk to the vehicle's door handle: true once there, the door-opening animation begun.
    bool walkToDoor(float openDoorStatus);
};
