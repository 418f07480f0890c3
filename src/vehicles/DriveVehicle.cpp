/*
 * Takes the player from walking to riding a car, bike or helicopter and back. When F is pressed at
 * a handle, onTriggerStay stores that vehicle's parts and raises one of three flags; update then
 * runs the matching Getin method each frame until its last step clears the flag. Steps are timed
 * by the animation: progress tells how far the clip is, and enter changes the clip, its time and
 * the status together. While aboard, the character is a child of the seat. Boarding and leaving
 * share one key, so each press acted on must be passed to useF.
 */
#include "vehicles/DriveVehicle.h"

#include <glm/geometric.hpp>

#include "ambient/Object_on_off_handling.h"
#include "helicopter/HeliComponents.h"
#include "helicopter/HeliController1.h"
#include "hub/BikeComponents.h"
#include "hub/CameraViewSetting.h"
#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "objectives/LookAtArrow.h"
#include "objectives/MissionProgress.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/minimap/HudNavigationSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/VehicleCamera.h"
#include "vehicles/CarRadio.h"
#include "vehicles/CarScriptsHandling.h"
#include "vehicles/PoliceSiren.h"

using engine::GameObject;
using engine::Handle;
using engine::TrafficStatus;

engine::Handle<DriveVehicle> DriveVehicle::driveVehicle;

namespace {

// The car's door sound, when the car has one (a traffic car of the city may have none).
void playDoorSound(const engine::Handle<engine::CarDrive>& drive,
                   engine::Handle<engine::AudioSource> engine::CarDrive::*sound) {
    // The pointer to member lets one helper serve both the opening and the closing sound.
    if (engine::CarDrive* car = drive.get())
        if (engine::AudioSource* source = (car->*sound).get()) source->play();
}
constexpr float slideSpeed = 3;          // units per second
constexpr float turnSpeed = 250;         // degrees per second
constexpr float seatTurnSpeed = 500;     // degrees per second, settling into the seat
constexpr float walkEndDistance = 1.0f;  // the agent hands over to sliding this close to the handle
// Degrees, relative to the door's parent. The 45 degree swing takes 0.15 seconds at 300 degrees
// per second and 0.18 seconds at 250.
const engine::Vec3 doorOpen{0, 45, 0};
const engine::Vec3 doorShut{0, 0, 0};

using engine::setShown;
}  // namespace

// Needs an Animator on the same object, because every boarding step reads its progress. With
// several of these components, the last one started is the one the static functions reach.
void DriveVehicle::start() {
    m_AnimController = gameObject().getComponent<engine::Animator>();
    driveVehicle = this;
}

// The key state is refreshed before a boarding step runs, so a step that asks newPressOfF sees
// this frame's press. At most one Getin method runs per frame; onTriggerStay clears the other two
// flags when it raises one.
void DriveVehicle::update() {
    if (!engine::Input::getKey("F")) fInUse_ = false;
    if (engine::Input::getKeyDown("F")) fPressFrame_ = engine::Time::frameCount();
    if (gettingOnCar) GetinCar();
    else if (gettingOnBike) GetinBike();
    else if (gettingOnHeli) GetinHeli();
}

// Shows the prompt for as long as a handle is touched, and on a new press picks the vehicle to
// board. What it stores here is what the Getin methods work on until the player is off again.
void DriveVehicle::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("HandleTrigger")) return;
    GameControl* hub = GameControl::manager.get();
    if (hub) setShown(hub->getInVehicle, true);
    if (!newPressOfF()) return;
    // Cars and bikes carry their components on the topmost object, while the handle may sit
    // anywhere below it.
    GameObject& root = other.transform().root().gameObject();
    if (CarComponents* car = root.getComponent<CarComponents>()) {
        carComponents = car;
        m_TrafficDriver = root.getComponent<engine::TrafficDriver>();
        m_CarDrive = root.getComponent<engine::CarDrive>();
        carScriptsHandling = root.getComponent<CarScriptsHandling>();
        // The door, handle and seat are copied out of the vehicle's own component, so that
        // slideToward, atHandle and the other helpers need not know which kind of vehicle it is.
        door = car->door;
        handleTrigger = car->handleTrigger;
        sitPoint = car->sitPoint;
        gettingOnCar = true;
        gettingOnBike = gettingOnHeli = false;
        useF();
    }
    if (BikeComponents* bike = root.getComponent<BikeComponents>()) {
        bikeComponents = bike;
        m_TrafficDriver = root.getComponent<engine::TrafficDriver>();
        handleTrigger = bike->handleTrigger;
        sitPoint = bike->sitPoint;
        gettingOnBike = true;
        gettingOnCar = gettingOnHeli = false;
        useF();
        if (hub) setShown(hub->getInVehicle, false);
    }
    // The search climbs from the handle itself instead of starting at the root, so a helicopter
    // placed under another object is still found.
    if (HeliController1* heli = other.gameObject().getComponentInParent<HeliController1>(true)) {
        helicopterController = heli;
        heliComponents = heli->gameObject().getComponentInParent<HeliComponents>(true);
        if (heliComponents) {
            handleTrigger = heliComponents->handleTrigger;
            sitPoint = heliComponents->sitpoint;
        }
        gettingOnHeli = true;
        gettingOnCar = gettingOnBike = false;
        useF();
    }
}

void DriveVehicle::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("HandleTrigger")) return;
    // Boarding switches the character's own shape off, which ends its stay in the handle: the character is
    // still at the handle, and the prompt stays until it gets into the seat.
    if (gettingOnCar && !characterComponents.myCollisionShape->enabled()) return;
    if (GameControl* hub = GameControl::manager.get()) setShown(hub->getInVehicle, false);
}

// Tells whether F has been pressed and not yet acted on. Pressed in frame 100 and already
// released, it still counts in frame 101 (a difference of 1) but not in 102. Held on after useF in
// frame 100, it counts for the rest of frame 100 and is refused from 101 until the key is let go.
bool DriveVehicle::newPressOfF() {
    const std::uint64_t frame = engine::Time::frameCount();
    // A quick tap may go down and up in a frame without a physics step, where no handle is touched: it
    // still counts in the next frame.
    const bool tapped = fPressFrame_ && frame - *fPressFrame_ <= 1;
    const bool held = engine::Input::getKey("F");
    if (!held) fInUse_ = false;
    return (held || tapped) && (!fInUse_ || fUsedInFrame_ == frame);
}

// Marks the press as spent. Dropping fPressFrame_ matters for a quick tap: otherwise the same tap
// would count a second time in the next frame.
void DriveVehicle::useF() {
    fInUse_ = true;
    fUsedInFrame_ = engine::Time::frameCount();
    fPressFrame_.reset();
}

// Hands the character over between the player's control (true) and the boarding steps (false).
// With the shape off and the body kinematic, physics does not push against the moves made here.
// The navigation agent is left out because the walking steps switch it themselves.
void DriveVehicle::ComponentsStatus(bool active) {
    characterComponents.myOnFootUserControl->setEnabled(active);
    characterComponents.myOnFootCharacter->setEnabled(active);
    characterComponents.myCollisionShape->setEnabled(active);
    characterComponents.myBody->isKinematic = !active;
}

// How far the clip on layer 0 has run: the steps treat 1 as its end and smaller thresholds as
// fractions of its length, so their timing follows the clip and not the clock.
float DriveVehicle::progress() const { return m_AnimController->normalizedTime(0); }

void DriveVehicle::restartAnimation() { m_AnimController->resetTime(0); }

// Starts a step: the animator's number selects the clip, and its time goes back to the start.
// Without the restart the new step would read the old clip's finished progress and end at once.
void DriveVehicle::enter(PlayerCarStatus status) {
    m_AnimController->setFloat("CarStatus", float(status));
    restartAnimation();
    playerCarStatus = status;
}

// Helicopters drive the same CarStatus number as cars, while bikes have their own BikeStatus.
void DriveVehicle::enter(PlayerHeliStatus status) {
    m_AnimController->setFloat("CarStatus", float(status));
    restartAnimation();
    playerheliStatus = status;
}

void DriveVehicle::enter(PlayerBikeStatus status) {
    m_AnimController->setFloat("BikeStatus", float(status));
    restartAnimation();
    playerBikeStatus = status;
}

// The helicopter camera and the helicopter panel while flying, the on-foot camera and panel otherwise.
void DriveVehicle::setHeliView(bool flying) {
    GameControl& hub = *GameControl::manager;
    if (engine::Camera* onFoot = ThirdPersonCam.get()) onFoot->setEnabled(!flying);
    setShown(hub.HeliCam, flying);
    if (engine::HudNavigationSystem* hud = hudSystem.get()) {
        // A HeliCam object without a Camera gives null here, and that null is passed on to the
        // HUD.
        engine::Camera* heliCamera = hub.HeliCam ? hub.HeliCam->getComponent<engine::Camera>() : nullptr;
        hud->changePlayerCamera(flying ? heliCamera : ThirdPersonCam.get());
    }
}

// Moves at most 3 units per second, which is 0.06 units in a frame of 0.02 seconds, and stops
// exactly on the point. atHandle relies on that exact arrival.
void DriveVehicle::slideToward(const GameObject& point) {
    engine::Transform& self = transform();
    self.setPosition(
        engine::moveTowards(self.position(), point.transform().position(), slideSpeed * engine::Time::deltaTime()));
}

// The turning counterpart of slideToward: at most 5 degrees in a frame of 0.02 seconds.
void DriveVehicle::turnToward(const GameObject& point) {
    engine::Transform& self = transform();
    self.setRotation(
        engine::rotateTowards(self.rotation(), point.transform().rotation(), turnSpeed * engine::Time::deltaTime()));
}

// Turns the door in its parent's space, so the swing is the same whichever way the car faces. One
// call makes one frame's share of the swing, so it has to be repeated until the door is there.
void DriveVehicle::swingDoor(engine::Vec3 euler, float degreesPerSecond) {
    engine::Transform& hinge = door->transform();
    hinge.setLocalRotation(engine::rotateTowards(hinge.localRotation(), engine::eulerToQuat(euler),
                                                 degreesPerSecond * engine::Time::deltaTime()));
}

// Position and rotation must both match, within about 0.00001 units (the limit is on the squared
// distance) and about 0.16 degrees. Such tight limits can be met because the slide and the turn
// end on their target instead of circling it.
bool DriveVehicle::atHandle() const {
    const engine::Transform& self = transform();
    const engine::Transform& handle = handleTrigger->transform();
    engine::Vec3 offset = self.position() - handle.position();
    return glm::dot(offset, offset) < 1e-10f &&
           engine::dot4(glm::normalize(self.rotation()), glm::normalize(handle.rotation())) > 0.999999f;
}

// Only ever shows the trigger, and does nothing while a car mission is running or when the driver
// is null or has no mission.
void DriveVehicle::showMissionTriggerOfHasMissionCar(const engine::TrafficDriver* driver) {
    if (MissionProgress::InCarMission) return;
    if (driver && driver->hasMission) setShown(carComponents->missionTrigger, true);
}

void DriveVehicle::setControlPanels(bool inCar) {
    GameControl& hub = *GameControl::manager;
    setShown(hub.VehicalControl, inCar);
    setShown(hub.playercontrol, !inCar);
}

void DriveVehicle::setCameras(bool vehicle) {
    engine::TrafficSpawner& spawner = *engine::TrafficSpawner::instance;
    spawner.vehicleCamera->setEnabled(vehicle);
    spawner.playerCamera->setEnabled(!vehicle);
}

// Copies the vehicle's view settings into the shared camera. The target is the root above the
// handle, which is the vehicle as a whole, so handleTrigger must already belong to the vehicle
// being boarded.
void DriveVehicle::aimVehicleCamera(const CameraViewSetting& view) {
    engine::VehicleCamera& camera = *engine::TrafficSpawner::instance->vehicleCamera;
    camera.cameraSwitchView = view.cameraViews;
    camera.distance = view.distance;
    camera.height = view.height;
    camera.angle = view.Angle;
    camera.target = &handleTrigger->transform().root().gameObject();
}

// The car's steps, in order: walk, open the door, get in, close the door, drive, get out, close
// the door. Each frame runs one step, and a step change takes effect in the next frame.
void DriveVehicle::GetinCar() {
    engine::Animator& animator = *m_AnimController;
    engine::NavMeshAgent& agent = *characterComponents.myagent;
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle: {
            // The car's scripts are switched on once, as the walk to the car begins, not on every frame of it.
            // A car without scripts to swap (a parked or traffic car of the city) boards all the same.
            if (!invehicle)
                if (CarScriptsHandling* scripts = carScriptsHandling.get()) scripts->EnableScripts(true);
            // Set from the first frame of the walk, not from the moment of sitting down, so
            // anything waiting on invehicle goes ahead while the character is still outside.
            invehicle = true;
            // As a child of the seat the character moves along with the car, and its own root()
            // leads to the car in the later steps.
            transform().setParent(&sitPoint->transform(), true);
            ComponentsStatus(false);
            GetMissionStarter();
            if (!walkToDoor(float(PlayerCarStatus::OpenDoor))) break;
            playDoorSound(m_CarDrive, &engine::CarDrive::openDoorSound);
            // Assigned directly instead of through enter, because walkToDoor has already restarted
            // the animation and set CarStatus.
            playerCarStatus = PlayerCarStatus::OpenDoor;
            break;
        }
        case PlayerCarStatus::OpenDoor:
            if (progress() >= 1) {
                enter(PlayerCarStatus::inCar);
                // The character leaves the handle for the seat.
                if (GameControl* hub = GameControl::manager.get()) setShown(hub->getInVehicle, false);
            } else if (progress() > 0.6f) {
                swingDoor(doorOpen, 300);
            }
            break;
        case PlayerCarStatus::inCar:
            carComponents->driving = false;
            // The driver is looked up through the character's root, which is the car while the
            // character hangs under the seat.
            showMissionTriggerOfHasMissionCar(transform().root().gameObject().getComponent<engine::TrafficDriver>());
            if (progress() >= 1) {
                enter(PlayerCarStatus::RollDoor);
            } else if (progress() > 0.3f) {
                slideToward(*sitPoint);
                turnToward(*sitPoint);
            } else {
                // Identity in local space means turned exactly like the seat, the character's
                // parent. At 500 degrees per second a quarter turn takes 0.18 seconds.
                transform().setLocalRotation(engine::rotateTowards(transform().localRotation(), engine::kQuatIdentity,
                                                                   seatTurnSpeed * engine::Time::deltaTime()));
            }
            // Ends the walk value of 0.5 that walkToDoor left in the animator.
            animator.setFloat("Forward", 0);
            break;
        case PlayerCarStatus::RollDoor:
            agent.setEnabled(true);
            if (progress() >= 1) {
                enter(PlayerCarStatus::Sit);
                playDoorSound(m_CarDrive, &engine::CarDrive::closeDoorSound);
            } else if (progress() > 0.5f) {
                swingDoor(doorShut, 250);
            }
            agent.setEnabled(false);
            setControlPanels(true);
            break;
        case PlayerCarStatus::Sit: {
            PlayRadio();
            // Pins the character to the seat each frame, closing any gap left if the clip ended
            // before the slide did.
            transform().setPosition(sitPoint->transform().position());
            setShown(characterComponents.PlayerTrigger, false);
            aimVehicleCamera(carComponents->cameraViewSetting);
            setCameras(true);
            carComponents->driving = true;
            // Written on every frame of the ride, so the EmptyOn below has to come after it; in
            // the other order the car would stay marked as driven.
            m_TrafficDriver->status = TrafficStatus::Player;
            if (progress() >= 1 && newPressOfF()) {
                // Without this, an F still held when the character stands at the handle again
                // would count as a new press and board the car at once.
                useF();
                enter(PlayerCarStatus::OutCar);
                m_TrafficDriver->status = TrafficStatus::EmptyOn;
                playDoorSound(m_CarDrive, &engine::CarDrive::openDoorSound);
            }
            break;
        }
        // The later part of the clip is tested first. At progress 0.2 the door swings open, at 0.5
        // the character slides out to the handle, and at 1 the step ends. The door has a fifth of
        // the clip for its 0.18 seconds.
        case PlayerCarStatus::OutCar:
            engine::TrafficSpawner::instance->playerPoint->transform().setPosition(transform().position());
            if (progress() >= 1) {
                enter(PlayerCarStatus::CloseDoor);
            } else if (progress() > 0.3f) {
                slideToward(*handleTrigger);
                turnToward(*handleTrigger);
            } else if (progress() > 0.1f) {
                swingDoor(doorOpen, 250);
            }
            break;
        // Runs each frame until the clip is past its half. The player stops counting as in a
        // vehicle on the first of these frames, but gettingOnCar stays set until the character is
        // released.
        case PlayerCarStatus::CloseDoor:
            invehicle = false;
            setCameras(false);
            carComponents->driving = false;
            setControlPanels(false);
            showMissionTriggerOfHasMissionCar(m_TrafficDriver.get());
            if (progress() > 0.5f) {
                gettingOnCar = false;
                // The character is detached before its body and shape come back, so physics takes
                // over a character that is no longer part of the car.
                transform().setParent(nullptr, true);
                ComponentsStatus(true);
                playDoorSound(m_CarDrive, &engine::CarDrive::closeDoorSound);
                // Keeps the heading and drops any tilt taken over from the car: angles of (10,
                // 135, 4) become (0, 135, 0).
                transform().setEulerAngles({0, transform().eulerAngles().y, 0});
                playerCarStatus = PlayerCarStatus::Idle;
            } else if (progress() > 0.2f) {
                swingDoor(doorShut, 250);
                animator.setBool("DriveCar", false);
            }
            setShown(characterComponents.PlayerTrigger, true);
            // Also runs in the frame that returns to Idle, so the car is left as EmptyOff and not
            // as the EmptyOn set when getting out began.
            m_TrafficDriver->status = TrafficStatus::EmptyOff;
            CarRadio::stopSongs();
            if (CarRadio* radio = CarRadio::instance.get()) {
                if (engine::AudioSource* siren = radio->SpecialCarAudio.get()) siren->stop();
                radio->playmusic = true;
            }
            break;
    }
}

// Follows the same steps as GetinCar but swings no door, and changes the view as soon as the walk
// begins. It waits without doing anything while the hub, the controller or the helicopter's
// components are absent.
void DriveVehicle::GetinHeli() {
    if (!GameControl::manager || !helicopterController || !heliComponents) return;
    GameControl& hub = *GameControl::manager;
    HeliComponents& heli = *heliComponents;
    engine::Animator& animator = *m_AnimController;
    engine::NavMeshAgent& agent = *characterComponents.myagent;
    Object_on_off_handling* detail = Object_on_off_handling::instance.get();
    switch (playerheliStatus) {
        case PlayerHeliStatus::Idle: {
            invehicle = true;
            setHeliView(true);
            helicopterController->setEnabled(true);
            transform().setParent(&sitPoint->transform(), true);
            ComponentsStatus(false);
            if (!walkToDoor(float(PlayerHeliStatus::OpenDoor))) break;
            playerheliStatus = PlayerHeliStatus::OpenDoor;
            break;
        }
        case PlayerHeliStatus::OpenDoor:
            if (progress() >= 1) enter(PlayerHeliStatus::inHeli);
            if (detail) detail->ObjectOff(false);
            setShown(heli.indicator, false);
            break;
        case PlayerHeliStatus::inHeli:
            setShown(hub.Rings, true);
            if (progress() >= 1) {
                enter(PlayerHeliStatus::RollDoor);
            } else if (progress() > 0.3f) {
                slideToward(*sitPoint);
                turnToward(*sitPoint);
            } else {
                // Relative to the seat: the character is first turned to -90 degrees about x, and
                // from 0.3 of the clip on is brought round to the seat's own rotation.
                transform().setLocalRotation(engine::rotateTowards(transform().localRotation(),
                                                                   engine::eulerToQuat({-90, 0, 0}),
                                                                   seatTurnSpeed * engine::Time::deltaTime()));
            }
            break;
        case PlayerHeliStatus::RollDoor:
            if (progress() >= 1) enter(PlayerHeliStatus::Sit);
            else if (progress() <= 0.5f) engine::Log::info("nothing run");
            break;
        case PlayerHeliStatus::Sit:
            setShown(hub.Helicontrol, true);
            setShown(hub.playercontrol, false);
            heli.Sitpointchild = &gameObject();
            agent.setEnabled(false);
            transform().setPosition(heli.sitpoint->transform().position());
            setShown(characterComponents.PlayerTrigger, false);
            // The mode decides who may end the flight: F counts only in the simple mode, and a
            // cleared driving flag only in the touch mode. Either way the sitting clip must have
            // finished first.
            if (progress() >= 1 && hub.controlMode == ControlMode::simple && newPressOfF()) {
                useF();
                enter(PlayerHeliStatus::OutHeli);
            } else if (progress() >= 1 && hub.controlMode == ControlMode::touch && !GameControl::driving) {
                // In the touch mode the helicopter panel's get-out button (the hub's GetOutVehicle) lets the
                // pilot out, as it does a rider; F does nothing there.
                enter(PlayerHeliStatus::OutHeli);
            }
            if (!MissionProgress::InCarMission && heli.hasmission) setShown(heli.missionTrigger, true);
            break;
        case PlayerHeliStatus::OutHeli:
            if (progress() >= 1) {
                enter(PlayerHeliStatus::CloseDoor);
            } else if (progress() > 0.3f) {
                slideToward(*handleTrigger);
                turnToward(*handleTrigger);
            }
            break;
        case PlayerHeliStatus::CloseDoor: {
            invehicle = false;
            setShown(hub.Rings, false);
            setShown(heli.indicator, true);
            setShown(characterComponents.PlayerTrigger, true);
            // Hidden first, then shown again only if the helicopter has a mission and none has
            // been started. While a mission is under way the trigger therefore stays hidden.
            if (heli.missionTrigger && heli.missionTrigger->activeSelf()) setShown(heli.missionTrigger, false);
            if (detail) detail->ObjectOff(true);
            const MissionProgress* mission = MissionProgress::running.get();
            if (heli.hasmission && !(mission && mission->missionStarted())) setShown(heli.missionTrigger, true);
            setHeliView(false);
            setShown(hub.Helicontrol, false);
            setShown(hub.playercontrol, true);
            helicopterController->setEnabled(false);
            transform().setEulerAngles({0, transform().eulerAngles().y, 0});
            // The settings above are repeated each frame, but the character is released only after
            // half of the clip.
            if (progress() > 0.5f) {
                gettingOnHeli = false;
                transform().setParent(nullptr, true);
                ComponentsStatus(true);
                playerheliStatus = PlayerHeliStatus::Idle;
                transform().setEulerAngles({0, transform().eulerAngles().y, 0});
            }
            agent.setEnabled(true);
            animator.setBool("DriveCar", false);
            break;
        }
    }
}

// Called on every frame of a car ride. The car type picks the sound: police and ambulance cars
// load their own siren clip, and the others get the radio.
void DriveVehicle::PlayRadio() {
    // A scene without a radio, or a radio without a siren source, leaves the ride silent.
    CarRadio* radio = CarRadio::instance.get();
    engine::AudioSource* siren = radio ? radio->SpecialCarAudio.get() : nullptr;
    switch (m_TrafficDriver->carType) {
        case engine::CarType::Police:
            if (siren) {
                siren->clip = radio->PoliceSiren;
                radio->otherCarSounds();
            }
            if (carComponents)
                if (PoliceSiren* lights = carComponents->gameObject().getComponent<PoliceSiren>())
                    lights->setEnabled(true);
            break;
        case engine::CarType::Ambulance:
            if (siren) {
                siren->clip = radio->AmbulanceSiren;
                radio->otherCarSounds();
            }
            break;
        default:
            if (radio) radio->playRadio();
    }
}

// The rider neither walks nor counts as in a vehicle: the character slides straight onto the handle, swings
// on, and rides with the vehicle camera following the bike; the on-foot panel and PlayerTrigger stay as they are.
void DriveVehicle::GetinBike() {
    const engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get();
    // Covers everything the steps below use, including the cameras that aimVehicleCamera and
    // setCameras reach without a test of their own.
    if (!bikeComponents || !m_TrafficDriver || !handleTrigger || !sitPoint || !spawner || !spawner->vehicleCamera ||
        !spawner->playerCamera)
        return;
    engine::Animator& animator = *m_AnimController;
    switch (playerBikeStatus) {
        case PlayerBikeStatus::Idle:
            transform().setParent(&sitPoint->transform(), true);
            ComponentsStatus(false);
            slideToward(*handleTrigger);
            turnToward(*handleTrigger);
            // The status stays Idle until the character is exactly on the handle, so the slide and
            // turn above are repeated each frame.
            if (!atHandle()) break;
            restartAnimation();
            // The status number is set before the state is played, so that it opens with the
            // getting-on clip.
            animator.setFloat("BikeStatus", float(PlayerBikeStatus::GettingOn));
            animator.setBool("DriveBike", true);
            animator.play("Drive Bike", 0);
            playerBikeStatus = PlayerBikeStatus::GettingOn;
            break;
        case PlayerBikeStatus::GettingOn:
            // The bike's own rider, if it has one, is thrown off.
            bikeComponents->driving = false;
            if (progress() >= 1) {
                enter(PlayerBikeStatus::Sit);
            } else if (progress() > 0.4f) {
                slideToward(*sitPoint);
                turnToward(*sitPoint);
            }
            break;
        case PlayerBikeStatus::Sit: {
            spawner->playerCamera->setEnabled(false);
            // The camera is aimed before it is switched on, so it does not start with the previous
            // vehicle's view.
            aimVehicleCamera(bikeComponents->cameraViewSetting);
            spawner->vehicleCamera->setEnabled(true);
            m_TrafficDriver->status = TrafficStatus::Player;
            const GameControl* hub = GameControl::manager.get();
            // Without a hub there is no control mode to tell how to get off, so the rider stays
            // seated.
            if (!hub || progress() < 1) break;
            // F gets off in the simple mode; in the touch mode the get-out button does (it clears the hub's
            // driving flag) and F does nothing.
            bool getOff = false;
            if (hub->controlMode == ControlMode::simple) getOff = newPressOfF();
            else if (hub->controlMode == ControlMode::touch) getOff = !GameControl::driving;
            if (!getOff) break;
            // Only the simple mode acted on the key, so only there is a press marked as spent.
            if (hub->controlMode == ControlMode::simple) useF();
            enter(PlayerBikeStatus::GettingOff);
            m_TrafficDriver->status = TrafficStatus::EmptyOn;
            break;
        }
        case PlayerBikeStatus::GettingOff:
            setCameras(false);
            // The rider is released at 0.8 of the clip; the slide back to the handle takes place
            // between 0.4 and 0.8.
            if (progress() > 0.8f) {
                gettingOnBike = false;
                transform().setParent(nullptr, true);
                ComponentsStatus(true);
                transform().setEulerAngles({0, transform().eulerAngles().y, 0});
                playerBikeStatus = PlayerBikeStatus::Idle;
            } else if (progress() > 0.4f) {
                slideToward(*handleTrigger);
                turnToward(*handleTrigger);
                animator.setBool("DriveBike", false);
            }
            break;
    }
}

// Brings the character to the handle over many frames and returns true once, in the frame it
// arrives. From 3 units away the agent walks the first 2, and the slide covers the last one in
// about a third of a second. The caller must call again each frame until then, and set its own
// status afterwards.
bool DriveVehicle::walkToDoor(float openDoorStatus) {
    engine::Animator& animator = *m_AnimController;
    engine::NavMeshAgent& agent = *characterComponents.myagent;
    agent.setEnabled(true);
    GameObject& handle = *handleTrigger;
    // Renewed on each call, so the walk follows a handle that moves.
    agent.setDestination(handle.transform().position());
    animator.setFloat("Forward", 0.5f);
    if (glm::distance(transform().position(), handle.transform().position()) > walkEndDistance) return false;
    // The agent must be off here, or it and the slide would both be moving the character.
    agent.setEnabled(false);
    slideToward(handle);
    turnToward(handle);
    if (!atHandle()) return false;
    restartAnimation();
    // The number passed in selects the door-opening clip of the shared "Drive Car" state, for car
    // and helicopter alike.
    animator.setFloat("CarStatus", openDoorStatus);
    animator.setBool("DriveCar", true);
    animator.play("Drive Car", 0);
    return true;
}

void DriveVehicle::GetMissionStarter() {
    if (MissionProgress* mission = MissionProgress::running.get()) mission->StartWaitingMission(carComponents.get());
}

// Does nothing in a scene without a boarding component. The routine is started on that component,
// whose invehicle flag it may have to wait for.
void DriveVehicle::ShowCarArrow(Handle<GameObject> target, bool flag) {
    if (DriveVehicle* vehicle = driveVehicle.get()) vehicle->startRoutine(vehicle->CarArrowRoutine(target, flag));
}

// The target handle is taken by value: the routine may be suspended long after the caller has
// returned, when a reference would no longer be valid.
engine::Routine DriveVehicle::CarArrowRoutine(Handle<GameObject> target, bool flag) {
    if (!invehicle) {
        co_await engine::WaitUntil([this] { return invehicle; });
        // Checked after the wait, since the target may have gone in the meantime. A call made
        // while already in a vehicle accepts an empty target, which allows the arrow to be hidden
        // without one.
        if (!carComponents || !target) co_return;
    } else if (!carComponents) {
        co_return;
    }
    GameObject* arrow = carComponents->Arrow.get();
    if (!arrow) co_return;
    arrow->setActive(flag);
    if (LookAtArrow* pointer = arrow->getComponent<LookAtArrow>()) pointer->target = target;
}

void DriveVehicle::DisableCarComponents(bool flag, Handle<GameObject> t) {
    if (DriveVehicle* vehicle = driveVehicle.get()) vehicle->DisableCarComp(flag, t);
}

// Despite the name, true switches the car on and false switches it off. With false and a point
// given, the car is also placed at that point; an empty handle leaves it where it is.
void DriveVehicle::DisableCarComp(bool flag, Handle<GameObject> t) {
    // The car is found above the character, which is its child only while boarded; on foot nothing
    // is found and the call does nothing.
    engine::CarDrive* drive = gameObject().getComponentInParent<engine::CarDrive>(true);
    if (!drive) return;
    drive->setEnabled(flag);
    GameObject& car = drive->gameObject();
    if (engine::Rigidbody* body = car.getComponent<engine::Rigidbody>()) body->isKinematic = !flag;
    if (GameObject* point = t.get(); point && !flag)
        car.transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
}

void DriveVehicle::DeactivateAllOthers() {
    if (MissionProgress* mission = MissionProgress::running.get()) mission->ToggleAllMissionParticle(false);
}

DESCRIBE_COMPONENT(DriveVehicle) {
    engine::describe<PlayerCarStatus>("PlayerCarStatus")
        .VALUE(PlayerCarStatus, Idle)
        .VALUE(PlayerCarStatus, OpenDoor)
        .VALUE(PlayerCarStatus, inCar)
        .VALUE(PlayerCarStatus, RollDoor)
        .VALUE(PlayerCarStatus, Sit)
        .VALUE(PlayerCarStatus, OutCar)
        .VALUE(PlayerCarStatus, CloseDoor);
    engine::describe<PlayerHeliStatus>("PlayerHeliStatus")
        .VALUE(PlayerHeliStatus, Idle)
        .VALUE(PlayerHeliStatus, OpenDoor)
        .VALUE(PlayerHeliStatus, inHeli)
        .VALUE(PlayerHeliStatus, RollDoor)
        .VALUE(PlayerHeliStatus, Sit)
        .VALUE(PlayerHeliStatus, OutHeli)
        .VALUE(PlayerHeliStatus, CloseDoor);
    engine::describe<PlayerBikeStatus>("PlayerBikeStatus")
        .VALUE(PlayerBikeStatus, Idle)
        .VALUE(PlayerBikeStatus, GettingOn)
        .VALUE(PlayerBikeStatus, Sit)
        .VALUE(PlayerBikeStatus, GettingOff);
    // The handle, seat and door are not described, as onTriggerStay fills them in from the vehicle
    // being boarded.
    engine::describe<DriveVehicle>("DriveVehicle")
        .FIELD(DriveVehicle, characterComponents)
        .FIELD(DriveVehicle, ThirdPersonCam)
        .FIELD(DriveVehicle, playerCarStatus)
        .FIELD(DriveVehicle, playerBikeStatus)
        .FIELD(DriveVehicle, playerheliStatus)
        .FIELD(DriveVehicle, gettingOnCar)
        .FIELD(DriveVehicle, gettingOnBike)
        .FIELD(DriveVehicle, gettingOnHeli)
        .FIELD(DriveVehicle, invehicle)
        .FIELD(DriveVehicle, carComponents)
        .FIELD(DriveVehicle, BreifCase)
        .FIELD(DriveVehicle, hudSystem)
        .OP(DriveVehicle, ComponentsStatus)
        .OP(DriveVehicle, DisableCarComp)
        .OP(DriveVehicle, DeactivateAllOthers);
}

// Drops the static handle; the hooks installed below test it on each call, so they then answer as
// for a player on foot.
RESET_STATICS(DriveVehicle) { DriveVehicle::driveVehicle.reset(); }

// A scene without the boarding component has the player on foot.
INSTALL_STATICS(DriveVehicle) {
    GameKit::hooks.playerInVehicle = [] { return DriveVehicle::driveVehicle && DriveVehicle::driveVehicle->invehicle; };
    // Without a boarding component the caller gets a Character with nothing filled in, so its
    // members need testing before use.
    GameKit::hooks.playerCharacter = [] {
        GameKit::Character character;
        if (DriveVehicle* player = DriveVehicle::driveVehicle.get()) {
            character.object = &player->gameObject();
            character.agent = player->characterComponents.myagent.get();
            character.animator = player->m_AnimController.get();
            character.briefcase = player->BreifCase.get();
        }
        return character;
    };
    GameKit::hooks.setCharacterControls = [](bool active) {
        if (DriveVehicle* player = DriveVehicle::driveVehicle.get()) player->ComponentsStatus(active);
    };
    GameKit::hooks.showCarArrow = [](engine::GameObject* target, bool flag) {
        DriveVehicle::ShowCarArrow(target, flag);
    };
    // True only while seated, not while getting on or off. Bikes need this separate question
    // because GetinBike never sets invehicle.
    GameKit::hooks.playerOnBike = [] {
        const DriveVehicle* rider = DriveVehicle::driveVehicle.get();
        return rider && rider->gettingOnBike && rider->playerBikeStatus == PlayerBikeStatus::Sit;
    };
}
