/*
 * Boards, rides and leaves a bike in a small simulated world, checking the character, the bike's
 * record, the cameras and the traffic status along the way. The fixture builds the scene; a test
 * then presses F through the static Input and hands the handle's collider to the boarding
 * component. From there, steps of 1/60 second carry the boarding status from Idle through
 * GettingOn, Sit and GettingOff back to Idle, paced by an animator controller built here. The
 * status is read after each step, so the order of key changes, steps and checks matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../FreshProcess.h"
#include "hub/BikeComponents.h"
#include "hub/ControlPanelKeys.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "platform/animation/Animator.h"
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/BikeDrive.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/VehicleCamera.h"
#include "vehicles/DriveVehicle.h"

using namespace engine;

namespace {
// Supplies the state names, parameters and short clip lengths that boarding plays through. The
// number after each state name is its length in seconds, so RideBike lasts one second, which the
// frame counts in the tests below rely on.
std::shared_ptr<const AnimatorController> ridingController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Forward"}, {"BikeStatus"}, {"DriveBike", AnimatorParameterType::Bool}};
    c->states = {
        {"Grounded", 1, true}, {"Drive Bike", 0.1f}, {"GetOnBike", 0.6f}, {"RideBike", 1, true}, {"GetOffBike", 1}};
    const char* chain[] = {"Drive Bike", "GetOnBike", "RideBike", "GetOffBike"};
    // Links each state to the next on a matching BikeStatus: 1 leads from Drive Bike to GetOnBike,
    // 2 to RideBike and 3 to GetOffBike. Four names give three links, so i stops at 2. No
    // transition leads from Grounded to Drive Bike, so the chain has to be entered from outside
    // the controller.
    for (int i = 0; i < 3; ++i)
        c->transitions.push_back(
            {chain[i], chain[i + 1], {{"BikeStatus", AnimatorConditionMode::Equals, float(i + 1)}}, {}, false});
    // The way back to Grounded depends on the DriveBike bool being cleared, not on a further
    // BikeStatus number.
    c->transitions.push_back({"GetOffBike", "Grounded", {{"DriveBike", AnimatorConditionMode::IfNot}}, 1.f, false});
    return c;
}

// A bike standing tilted and turned, with its handle, its seat and its own rider on it; the character stands in
// the handle's volume.
class BikeBoardingTest : public ::testing::Test {
protected:
    // The member initialisers have already created the bike, its driver and record, the player and
    // the boarding component; the body fills them in and wires them together.
    BikeBoardingTest() {
        GameControl& hub = world.createObject("Hub").addComponent<GameControl>();
        hub.VehicalControl = &world.createObject("CarPanel");
        // Hidden from the start, so the riding test can tell that getting on a bike does not bring
        // this panel up.
        hub.VehicalControl->setActive(false);
        hub.playercontrol = &world.createObject("FootPanel");
        hub.getInVehicle = &world.createObject("GetIn");
        world.createObject("Keys").addComponent<ControlPanelKeys>();
        auto& spawner = world.createObject("Traffic").addComponent<TrafficSpawner>();
        spawner.vehicleCamera = &world.createObject("VehicleCamera").addComponent<VehicleCamera>();
        spawner.playerCamera = &world.createObject("PlayerCamera").addComponent<PlayerCamera>();
        // Starts switched off, so finding it enabled during the ride shows that boarding did it.
        spawner.vehicleCamera->setEnabled(false);

        // The tilts of 6 and 3 degrees and the turn of 40 matter: on a level bike, keeping the yaw
        // alone would look the same as copying the whole rotation when the player gets off.
        bike.transform().setPositionAndRotation({5, 0, 0}, eulerToQuat({6, 40, 3}));
        // The scene has no ground, so gravity would pull the bike away during a test.
        bike.addComponent<Rigidbody>().useGravity = false;
        driver.status = TrafficStatus::EmptyOff;
        bike.addComponent<BikeDrive>();
        record.handleTrigger = &child("Handle", {-0.9f, 0, 0});
        record.sitPoint = &child("Seat", {0, 0.4f, -0.2f});
        record.cameraViewSetting.distance = 4.5f;
        record.driver = &child("Rider", {0, 0.4f, -0.2f});
        // A kinematic body and a disabled collider mark the rider as seated. Both are expected to
        // flip when it is thrown off.
        record.driver->addComponent<Rigidbody>().isKinematic = true;
        record.driver->addComponent<CapsuleCollider>().setEnabled(false);
        handle = &record.handleTrigger->addComponent<BoxCollider>();
        handle->setIsTrigger(true);
        record.handleTrigger->setTag("HandleTrigger");

        CharacterComponents& parts = boarding.characterComponents;
        parts.myBody = &player.addComponent<Rigidbody>();
        parts.myBody->useGravity = false;
        parts.myCollisionShape = &player.addComponent<CapsuleCollider>();
        parts.myagent = &player.addComponent<NavMeshAgent>();
        // Starts disabled, so the sliding test would notice if boarding a bike switched the agent
        // on.
        parts.myagent->setEnabled(false);
        parts.myOnFootCharacter = &player.addComponent<OnFootCharacter>();
        parts.myOnFootUserControl = &player.addComponent<OnFootUserControl>();
        parts.PlayerTrigger = &world.createObject("PlayerTrigger");
        parts.PlayerTrigger->transform().setParent(&player.transform());
        player.addComponent<Animator>(ridingController());
        // Uses the handle's world position, so it has to come after the bike is placed and the
        // handle attached. The offset (-0.4, 0, 0.3) leaves the character 0.5 units away, a gap it
        // must close before it gets on.
        player.transform().setPosition(record.handleTrigger->transform().position() + Vec3(-0.4f, 0, 0.3f));
        step();
    }
    // Key state is static and outlives the world. An ASSERT that ends a test early could otherwise
    // leave F held for the next one.
    ~BikeBoardingTest() override { Input::reset(); }

    // Attaches first and places second, so `local` is an offset in the bike's own tilted and
    // turned frame.
    GameObject& child(const char* name, Vec3 local) {
        GameObject& o = world.createObject(name);
        o.transform().setParent(&bike.transform(), false);
        o.transform().setLocalPosition(local);
        return o;
    }
    void step() { world.step(dt); }
    // Gives up after 300 frames, or 5 seconds, and does not step at all if the status is already
    // reached. The ASSERT leaves only this helper: after a failure the calling test carries on.
    void runUntil(PlayerBikeStatus status) {
        for (int i = 0; i < 300 && boarding.playerBikeStatus != status; ++i) step();
        ASSERT_EQ(boarding.playerBikeStatus, status);
    }
    // Presses F at the handle, lets go, and rides on until the ride animation has played once.
    void getOn() {
        Input::setKey("F", true);
        step();
        // Called by hand, so boarding does not wait for the physics to report the overlap.
        boarding.onTriggerStay(*handle);
        Input::setKey("F", false);
        runUntil(PlayerBikeStatus::Sit);
        // 62 frames are just over the one-second ride clip, so getting off is no longer held back
        // when this returns.
        for (int i = 0; i < 62; ++i) step();
    }
    VehicleCamera& vehicleCamera() { return *TrafficSpawner::instance->vehicleCamera; }
    PlayerCamera& playerCamera() { return *TrafficSpawner::instance->playerCamera; }

    static constexpr float dt = 1.f / 60;
    // Declared before the world, so it is constructed first and destroyed last. The references
    // below need the world in turn, so their order must stay as it is.
    engine::testing::FreshProcess fresh;
    World world;
    GameObject& bike = world.createObject("Bike");
    TrafficDriver& driver = bike.addComponent<TrafficDriver>();
    BikeComponents& record = bike.addComponent<BikeComponents>();
    BoxCollider* handle = nullptr;
    GameObject& player = world.createObject("Player");
    DriveVehicle& boarding = player.addComponent<DriveVehicle>();
};
}  // namespace

TEST_F(BikeBoardingTest, TheCharacterSlidesOnWithoutWalkingAndTheBikesOwnRiderIsThrownOffAsItGetsOn) {
    // Keeps hold of the rider, because record.driver is empty once it has been thrown off.
    Handle<GameObject> rider = record.driver;
    Input::setKey("F", true);
    step();
    boarding.onTriggerStay(*handle);
    Input::setKey("F", false);
    ASSERT_TRUE(boarding.gettingOnBike);
    for (int i = 0; i < 300 && boarding.playerBikeStatus == PlayerBikeStatus::Idle; ++i) {
        EXPECT_FALSE(boarding.characterComponents.myagent->enabled()) << "no walking to a bike";
        EXPECT_TRUE(record.driving) << "the rider stays on until the character is at the handle";
        step();
    }
    EXPECT_EQ(boarding.playerBikeStatus, PlayerBikeStatus::GettingOn);
    EXPECT_EQ(player.transform().parent(), &record.sitPoint->transform());
    EXPECT_TRUE(boarding.characterComponents.myBody->isKinematic);
    EXPECT_FALSE(boarding.characterComponents.myOnFootUserControl->enabled());

    step();  // the first step of getting on
    EXPECT_FALSE(record.driving);
    step();  // the record throws the rider off in its next frame
    // The rider must still exist after being thrown off, and the checks below dereference it,
    // hence ASSERT.
    ASSERT_TRUE(rider);
    EXPECT_FALSE(record.driver);
    EXPECT_EQ(rider->transform().parent(), nullptr);
    EXPECT_FALSE(rider->getComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(rider->getComponent<CapsuleCollider>()->enabled());

    runUntil(PlayerBikeStatus::Sit);
    step();
    EXPECT_LT(distance(player.transform().position(), record.sitPoint->transform().position()), 1e-3f)
        << "slid into the seat";
}

TEST_F(BikeBoardingTest, RidingTheVehicleCameraFollowsTheBikeWhichTheCarKeysDriveAndThePlayerStaysOnFoot) {
    getOn();
    EXPECT_EQ(driver.status, TrafficStatus::Player);
    EXPECT_TRUE(vehicleCamera().enabled());
    EXPECT_FALSE(playerCamera().enabled());
    EXPECT_EQ(vehicleCamera().target.get(), &bike);
    // The 4.5 comes from the record's cameraViewSetting, so the camera has taken over this bike's
    // own view distance.
    EXPECT_EQ(vehicleCamera().distance, 4.5f);
    // Riding is reported apart from sitting in a car: the flags for being in a vehicle stay false,
    // the car panel stays hidden and PlayerTrigger stays active.
    EXPECT_FALSE(boarding.invehicle);
    EXPECT_FALSE(GameKit::playerInVehicle());
    EXPECT_TRUE(GameKit::playerOnBike());
    EXPECT_FALSE(GameControl::manager->VehicalControl->activeSelf());
    EXPECT_TRUE(boarding.characterComponents.PlayerTrigger->activeSelf());

    Input::setKey("W", true);
    step();
    EXPECT_EQ(GameControl::accelFwd, 1) << "W rides as it drives a car";
    Input::setKey("W", false);
    step();
    EXPECT_EQ(GameControl::accelFwd, 0);
}

TEST_F(BikeBoardingTest, FGetsOffOnlyOnceTheRideAnimationHasPlayedAndTheBikeIsLeftEmptyOn) {
    Input::setKey("F", true);
    step();
    boarding.onTriggerStay(*handle);
    // F stays down all the way here, unlike in getOn(), to show that one long press does not both
    // board and leave.
    runUntil(PlayerBikeStatus::Sit);
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(boarding.playerBikeStatus, PlayerBikeStatus::Sit) << "the F that got on does not get off";
    Input::setKey("F", false);
    step();
    // A fresh press 32 frames into the ride, about 0.53 of the clip's one second, so it comes too
    // early to take effect.
    Input::setKey("F", true);
    step();
    EXPECT_EQ(boarding.playerBikeStatus, PlayerBikeStatus::Sit) << "the ride animation has not played once yet";
    runUntil(PlayerBikeStatus::GettingOff);  // F still held as it has
    EXPECT_EQ(driver.status, TrafficStatus::EmptyOn);
    Input::setKey("F", false);
    step();
    EXPECT_FALSE(vehicleCamera().enabled());
    EXPECT_TRUE(playerCamera().enabled());
    EXPECT_FALSE(GameKit::playerOnBike());

    runUntil(PlayerBikeStatus::Idle);
    EXPECT_FALSE(boarding.gettingOnBike);
    EXPECT_EQ(player.transform().parent(), nullptr);
    // Of the bike's (6, 40, 3) only the 40 may remain. deltaAngle compares round the circle, so a
    // yaw given as -320 counts as 40 too.
    const Vec3 euler = player.transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
    EXPECT_NEAR(deltaAngle(euler.y, 40), 0, 1) << "facing as the bike does";
    EXPECT_LT(distance(player.transform().position(), record.handleTrigger->transform().position()), 0.05f);
    EXPECT_FALSE(boarding.characterComponents.myBody->isKinematic);
    EXPECT_TRUE(boarding.characterComponents.myOnFootUserControl->enabled());
    // Another half second shows that the status stays as it was left and that the bike does not
    // count as driven again.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(driver.status, TrafficStatus::EmptyOn);
    EXPECT_FALSE(record.driving);
}

TEST_F(BikeBoardingTest, InTheTouchModeTheGetOutButtonGetsOffAndFDoesNothing) {
    GameControl& hub = *GameControl::manager;
    hub.controlMode = ControlMode::touch;
    hub.GetInVehicle();  // the rider pressed the drive button
    getOn();
    // getOn() has already let the ride clip play through, so these ten frames without effect are
    // down to the control mode and not to the animation.
    Input::setKey("F", true);
    for (int i = 0; i < 10; ++i) step();
    Input::setKey("F", false);
    EXPECT_EQ(boarding.playerBikeStatus, PlayerBikeStatus::Sit);
    // 200 frames are about 3.3 seconds.
    for (int i = 0; i < 200; ++i) step();  // the drive button's lock runs out
    hub.GetOutVehicle();
    step();
    EXPECT_EQ(boarding.playerBikeStatus, PlayerBikeStatus::GettingOff);
}

TEST_F(BikeBoardingTest, InTheTouchModeABikeBoardedWithoutTheDriveButtonIsLeftAsSoonAsTheRideAnimationHasPlayed) {
    GameControl::manager->controlMode = ControlMode::touch;
    Input::setKey("F", true);
    step();
    boarding.onTriggerStay(*handle);
    Input::setKey("F", false);
    // getOn() would not do here: its 62 extra frames would run past the very moment being
    // measured.
    runUntil(PlayerBikeStatus::Sit);
    // Counts from the frame in which Sit is first seen. The limit of 120 turns a ride that never
    // ends into a failed check instead of an endless loop.
    int frames = 0;
    while (boarding.playerBikeStatus == PlayerBikeStatus::Sit && frames < 120) step(), ++frames;
    EXPECT_EQ(boarding.playerBikeStatus, PlayerBikeStatus::GettingOff);
    EXPECT_NEAR(frames, 60, 2) << "one play of the one-second ride animation";
}
