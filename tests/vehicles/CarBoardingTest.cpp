/*
 * Takes a character through boarding and leaving a parked car and checks what changes around it:
 * the car's record, traffic status, mission spot, arrow, siren and radio. The fixture wires a hub,
 * a traffic spawner, a radio, a car and a player, then steps once. Tests start boarding with F and
 * a direct call to onTriggerStay, and steps of 1/60 second move the car status from Idle by way of
 * OpenDoor, inCar and Sit to OutCar, CloseDoor and Idle again. Keys and some registered state are
 * static, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../FreshProcess.h"
#include "hub/BikeComponents.h"
#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "objectives/LookAtArrow.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/VehicleCamera.h"
#include "vehicles/CarRadio.h"
#include "vehicles/CarScriptsHandling.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/PoliceSiren.h"

using namespace engine;

namespace {
// Gives the car boarding its clips and their lengths in seconds. Opening the door, getting in and
// shutting it take 0.4 + 0.5 + 0.3 = 1.2 seconds, well inside the 5 seconds that runUntil allows.
std::shared_ptr<const AnimatorController> boardingController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Forward"}, {"CarStatus"}, {"DriveCar", AnimatorParameterType::Bool}};
    c->states = {{"Grounded", 1, true}, {"Drive Car", 0.1f}, {"OpenDoor", 0.4f}, {"GetIn", 0.5f},
                 {"ShutDoor", 0.3f},    {"Sit", 1, true},    {"GetOut", 0.5f},   {"CloseDoor", 0.4f}};
    const char* chain[] = {"Drive Car", "OpenDoor", "GetIn", "ShutDoor", "Sit", "GetOut", "CloseDoor"};
    // Links seven states with six transitions: CarStatus 1 leads from Drive Car to OpenDoor and so
    // on, up to 6 from GetOut to CloseDoor. A state added to the chain needs the loop bound raised
    // and shifts the numbers after it.
    for (int i = 0; i < 6; ++i)
        c->transitions.push_back(
            {chain[i], chain[i + 1], {{"CarStatus", AnimatorConditionMode::Equals, float(i + 1)}}, {}, false});
    // Leaving the chain depends on DriveCar being cleared, not on a seventh CarStatus value.
    c->transitions.push_back({"CloseDoor", "Grounded", {{"DriveCar", AnimatorConditionMode::IfNot}}, 1.f, false});
    return c;
}

// A parked car, tilted on a slope and turned, with its handle, door and seat; the character stands by it.
using FreshProcess = engine::testing::FreshProcess;

class CarBoardingTest : public ::testing::Test {
protected:
    CarBoardingTest() {
        auto& hubObject = world.createObject("Hub");
        GameControl& hub = hubObject.addComponent<GameControl>();
        hub.VehicalControl = &world.createObject("CarPanel");
        hub.playercontrol = &world.createObject("FootPanel");
        hub.getInVehicle = &world.createObject("GetIn");
        auto& spawner = world.createObject("Traffic").addComponent<TrafficSpawner>();
        spawner.vehicleCamera = &world.createObject("VehicleCamera").addComponent<VehicleCamera>();
        spawner.playerCamera = &world.createObject("PlayerCamera").addComponent<PlayerCamera>();
        spawner.playerPoint = &world.createObject("PlayerPoint");
        auto& radioObject = world.createObject("Radio");
        radio.carAudio = &radioObject.addComponent<AudioSource>();
        radio.SpecialCarAudio = &world.createObject("Siren").addComponent<AudioSource>();
        // With a single song in the list, a random pick has just one possible result.
        radio.songs = {AudioClip{"song", 100}};

        // Tilted by 8 and 4 degrees and turned by 30, so the leaving test can tell a kept yaw from
        // a fully copied rotation and from one reset to zero.
        car.transform().setPositionAndRotation({5, 0, 0}, eulerToQuat({8, 30, 4}));
        car.addComponent<Rigidbody>().useGravity = false;
        car.addComponent<TrafficDriver>();
        CarDrive& drive = car.addComponent<CarDrive>();
        drive.openDoorSound = &world.createObject("Open").addComponent<AudioSource>();
        drive.closeDoorSound = &world.createObject("Close").addComponent<AudioSource>();
        record.handleTrigger = &child("Handle", {-1.3f, 0, 0});
        record.door = &child("Door", {-0.9f, 0.5f, 0.8f});
        record.sitPoint = &child("Seat", {-0.4f, 0.3f, 0});
        record.Arrow = &child("Arrow", {0, 1.5f, 0});
        // Hidden at first, so the arrow test can tell when a request has really shown it.
        record.Arrow->setActive(false);
        record.Arrow->addComponent<LookAtArrow>();
        handle = &record.handleTrigger->addComponent<BoxCollider>();
        handle->setIsTrigger(true);
        record.handleTrigger->setTag("HandleTrigger");
        car.addComponent<CarScriptsHandling>();

        CharacterComponents& parts = boarding.characterComponents;
        parts.myBody = &player.addComponent<Rigidbody>();
        parts.myBody->useGravity = false;
        parts.myCollisionShape = &player.addComponent<CapsuleCollider>();
        parts.myagent = &player.addComponent<NavMeshAgent>();
        parts.myOnFootCharacter = &player.addComponent<OnFootCharacter>();
        parts.myOnFootUserControl = &player.addComponent<OnFootUserControl>();
        parts.PlayerTrigger = &world.createObject("PlayerTrigger");
        parts.PlayerTrigger->transform().setParent(&player.transform());
        player.addComponent<Animator>(boardingController());
        // Places the character off the handle in world space, after the car and handle are in
        // position, so it has a short way to go before the door may open.
        player.transform().setPosition(record.handleTrigger->transform().position() + Vec3(-0.5f, 0, 0.3f));
        // One frame passes before a test body runs, so the tests start with a world that has
        // already been stepped.
        world.step(dt);
    }
    // The body runs before the members are destroyed, so the statics are reset while the world
    // still exists.
    ~CarBoardingTest() override {
        Input::reset();
        Registration::resetStatics();
    }

    GameObject& child(const char* name, Vec3 local) {
        GameObject& o = world.createObject(name);
        o.transform().setParent(&car.transform(), false);
        o.transform().setLocalPosition(local);
        return o;
    }
    void step() { world.step(dt); }
    void holdF(bool held) {
        Input::setKey("F", held);
        step();
    }
    // Holds F at the handle and runs until the car machine reaches the state (at most 5 seconds).
    void runUntil(PlayerCarStatus status) {
        for (int i = 0; i < 300 && boarding.playerCarStatus != status; ++i) step();
        ASSERT_EQ(boarding.playerCarStatus, status);
    }
    // F is released as soon as boarding has been requested; the rest runs without it. The last
    // step adds one frame in the seat, so callers also see what happens just after Sit is reached.
    void board() {
        Input::setKey("F", true);
        step();
        boarding.onTriggerStay(*handle);
        Input::setKey("F", false);
        runUntil(PlayerCarStatus::Sit);
        step();
    }

    static constexpr float dt = 1.f / 60;
    // Comes before the world so that it is set up earlier and torn down later; the references
    // below are in turn created from the world.
    FreshProcess fresh;
    World world;
    CarRadio& radio = world.createObject("CarRadio").addComponent<CarRadio>();
    GameObject& car = world.createObject("Car");
    CarComponents& record = car.addComponent<CarComponents>();
    BoxCollider* handle = nullptr;
    GameObject& player = world.createObject("Player");
    DriveVehicle& boarding = player.addComponent<DriveVehicle>();
};
}  // namespace

TEST_F(CarBoardingTest, TheDoorOpensOnlyOnceTheCharacterStandsExactlyAtTheHandle) {
    Input::setKey("F", true);
    step();
    boarding.onTriggerStay(*handle);
    ASSERT_TRUE(boarding.gettingOnCar);
    Input::setKey("F", false);
    const Transform& at = record.handleTrigger->transform();
    for (int i = 0; i < 300 && boarding.playerCarStatus == PlayerCarStatus::Idle; ++i) {
        // Measured before each step: if a frame ended exactly at the handle with the status still
        // Idle, the next pass would catch it. The distance is squared, so 1e-10 means within 1e-5
        // units, and a quaternion dot product near 1 means the same rotation.
        Vec3 offset = player.transform().position() - at.position();
        bool there =
            glm::dot(offset, offset) < 1e-10f && dot4(player.transform().rotation(), at.rotation()) > 0.999999f;
        EXPECT_FALSE(there) << "frame " << i << ": at the handle but still walking";
        step();
    }
    EXPECT_EQ(boarding.playerCarStatus, PlayerCarStatus::OpenDoor);
    // The player counts as in the vehicle from the opening of the door, well before sitting down.
    EXPECT_TRUE(boarding.invehicle);
    EXPECT_LT(glm::distance(player.transform().position(), at.position()), 1e-4f);
}

TEST_F(CarBoardingTest, ACarWithoutScriptsToSwapOrDoorSoundsBoardsWithoutAnError) {
    world.destroy(*car.getComponent<CarScriptsHandling>());
    car.getComponent<CarDrive>()->openDoorSound = nullptr;
    car.getComponent<CarDrive>()->closeDoorSound = nullptr;
    // Lets a frame pass with the component and sounds gone, and the log is cleared after it, so
    // only messages from the boarding itself are judged.
    step();
    Log::clear();
    board();
    EXPECT_TRUE(boarding.invehicle);
    for (const LogEntry& entry : Log::entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

TEST_F(CarBoardingTest, LeavingKeepsOnlyTheYawOfTheTiltedCar) {
    board();
    EXPECT_TRUE(record.driving);
    EXPECT_EQ(car.getComponent<TrafficDriver>()->status, TrafficStatus::Player);
    // 90 frames are 1.5 seconds against a Sit clip of one second.
    for (int i = 0; i < 90; ++i) step();  // the sit animation has played once
    Input::setKey("F", true);
    // F stays down until the status changes, so the test does not depend on the exact frame in
    // which leaving becomes possible.
    runUntil(PlayerCarStatus::OutCar);
    Input::setKey("F", false);
    runUntil(PlayerCarStatus::Idle);
    EXPECT_FALSE(boarding.gettingOnCar);
    EXPECT_EQ(player.transform().parent(), nullptr);
    Vec3 euler = player.transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
    EXPECT_GT(std::abs(deltaAngle(euler.y, 0)), 10.f);  // turned with the car, not put back to 0
    EXPECT_EQ(car.getComponent<TrafficDriver>()->status, TrafficStatus::EmptyOff);
    EXPECT_FALSE(boarding.characterComponents.myBody->isKinematic);
    EXPECT_TRUE(boarding.characterComponents.myOnFootCharacter->enabled());
}

TEST_F(CarBoardingTest, ShowCarArrowOnFootWaitsForBoardingAndAHideRequestOnFootDoesNothing) {
    GameObject& goal = world.createObject("Goal");
    // Asked for on foot, the arrow is not shown yet, but the request and its goal are kept until
    // the player has boarded.
    DriveVehicle::ShowCarArrow(goal, true);
    // Must not cancel the request above: after boarding, the arrow still appears and points at the
    // goal.
    DriveVehicle::ShowCarArrow({}, false);
    step();
    EXPECT_FALSE(record.Arrow->activeSelf());
    board();
    EXPECT_TRUE(record.Arrow->activeSelf());
    EXPECT_EQ(record.Arrow->getComponent<LookAtArrow>()->target.get(), &goal);

    // The same call that did nothing on foot takes effect now that the player is seated.
    DriveVehicle::ShowCarArrow({}, false);
    step();
    EXPECT_FALSE(record.Arrow->activeSelf());
}

TEST_F(CarBoardingTest, APoliceCarSoundsItsSirenOnceAndAHasMissionCarShowsItsSpotGettingInAndOut) {
    car.getComponent<TrafficDriver>()->carType = CarType::Police;
    car.getComponent<TrafficDriver>()->hasMission = true;
    radio.PoliceSiren = AudioClip{"police_siren", 2};
    record.missionTrigger = &world.createObject("MissionSpot");
    record.missionTrigger->setActive(false);

    Input::setKey("F", true);
    step();
    boarding.onTriggerStay(*handle);
    Input::setKey("F", false);
    runUntil(PlayerCarStatus::inCar);
    step();
    EXPECT_TRUE(record.missionTrigger->activeSelf());
    // Hidden again by hand, so that finding it active near the end can only come from getting out.
    record.missionTrigger->setActive(false);
    runUntil(PlayerCarStatus::Sit);
    // Added disabled once the player already sits, so the next step has to be what enables it.
    PoliceSiren& lights = car.addComponent<PoliceSiren>();
    lights.setEnabled(false);
    step();
    EXPECT_TRUE(lights.enabled()) << "sitting in a police car switches its lights on";
    // With the step above this makes 171 frames, or 2.85 seconds, since sitting down. The 12
    // further on bring it to 183, or 3.05 seconds, so the siren's 3-second wait ends between the
    // two checks.
    for (int i = 0; i < 170; ++i) step();
    EXPECT_EQ(radio.SpecialCarAudio->clip.name, "police_siren");
    EXPECT_FALSE(radio.SpecialCarAudio->isPlaying()) << "the siren waits 3 seconds after the player sits down";
    for (int i = 0; i < 12; ++i) step();
    EXPECT_TRUE(radio.SpecialCarAudio->isPlaying());
    // Starting the siren disarms the radio; leaving the car arms it again, as the last check
    // shows.
    EXPECT_FALSE(radio.playmusic);
    // Stopped by hand to show that the request is made once per ride and not in each seated frame.
    radio.SpecialCarAudio->stop();
    step();
    EXPECT_FALSE(radio.SpecialCarAudio->isPlaying()) << "the siren was started again while seated";

    Input::setKey("F", true);
    runUntil(PlayerCarStatus::CloseDoor);
    Input::setKey("F", false);
    step();
    EXPECT_TRUE(record.missionTrigger->activeSelf());
    EXPECT_TRUE(radio.playmusic);
}

TEST_F(CarBoardingTest, ARideInAPoliceCarOrAnAmbulanceWithoutASirenSourceIsSilentAndTheLightsStillFlash) {
    for (CarType type : {CarType::Police, CarType::Ambulance}) {
        SCOPED_TRACE(int(type));
        car.getComponent<TrafficDriver>()->carType = type;
        radio.SpecialCarAudio = {};
        board();
        EXPECT_TRUE(radio.playmusic) << "nothing started, the radio stays armed";
        // The player has sat for one frame only, so F is held through the rest of the Sit clip and
        // the whole way out. Reaching Idle leaves the character ready for the next round with the
        // same car.
        Input::setKey("F", true);
        runUntil(PlayerCarStatus::Idle);
        Input::setKey("F", false);
        step();
    }
    // Added after the loop, so the rides above also cover a car that has no lights component.
    PoliceSiren& lights = car.addComponent<PoliceSiren>();
    lights.setEnabled(false);
    // The loop ended with the car as an ambulance, so the type has to be set back.
    car.getComponent<TrafficDriver>()->carType = CarType::Police;
    board();
    EXPECT_TRUE(lights.enabled());
}

TEST_F(CarBoardingTest, HoldingFAtABikeHandleHidesThePromptAtOnceWhileACarHandleKeepsIt) {
    GameObject& prompt = *GameControl::manager->getInVehicle;
    Input::setKey("F", true);
    step();
    boarding.onTriggerStay(*handle);
    EXPECT_TRUE(prompt.activeSelf());
    EXPECT_TRUE(boarding.gettingOnCar);

    // A bare bike with just a record and a tagged handle volume is enough to request boarding.
    GameObject& bike = world.createObject("Bike");
    BikeComponents& bikeRecord = bike.addComponent<BikeComponents>();
    GameObject& bikeHandle = world.createObject("BikeHandle");
    bikeHandle.transform().setParent(&bike.transform(), false);
    bikeHandle.setTag("HandleTrigger");
    BoxCollider& bikeVolume = bikeHandle.addComponent<BoxCollider>();
    bikeVolume.setIsTrigger(true);
    bikeRecord.handleTrigger = &bikeHandle;
    // F is still down and the character is already on its way to the car; the bike's handle takes
    // over, so one getting-on flag replaces the other.
    boarding.onTriggerStay(bikeVolume);
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_TRUE(boarding.gettingOnBike);
    EXPECT_FALSE(boarding.gettingOnCar);
}

TEST_F(CarBoardingTest, ACarCarriedUnderAParentShowsItsMissionSpotWhileThePlayerGetsOut) {
    car.getComponent<TrafficDriver>()->hasMission = true;
    record.missionTrigger = &world.createObject("MissionSpot");
    board();
    // Carried off on a transporter while the player sits in it: the character's root is no longer the car.
    GameObject& transporter = world.createObject("Transporter");
    // Passing true keeps the car where it stands in the world while it gains a parent.
    car.transform().setParent(&transporter.transform(), true);
    for (int i = 0; i < 90; ++i) step();
    Input::setKey("F", true);
    runUntil(PlayerCarStatus::CloseDoor);
    Input::setKey("F", false);
    // Getting in may have shown the spot already, so it is hidden just before the step that has to
    // show it.
    record.missionTrigger->setActive(false);
    step();
    EXPECT_TRUE(record.missionTrigger->activeSelf()) << "the flag was looked up on the transporter, not on the car";
}
