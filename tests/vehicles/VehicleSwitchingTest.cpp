/*
 * Checks how a car is switched between a drivable and a frozen state, where frozen means its drive
 * script is disabled and its body kinematic. One route goes through the car's own switcher, called
 * directly or by message, and takes effect on the scripts and body only after simulated time has
 * passed. The other is a static call that acts at once, on the car the player is parented to. The
 * fixture builds a fresh world for each test, so no state carries over except statics, which are
 * reset on both sides.
 */
#include <gtest/gtest.h>

#include "hub/CarComponents.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/TrafficDriver.h"
#include "vehicles/CarScriptsHandling.h"
#include "vehicles/DriveVehicle.h"

using namespace engine;

namespace {
// One parked car with a real body part and a dummy, and the player's character beside it.
class VehicleSwitchingTest : public ::testing::Test {
protected:
    VehicleSwitchingTest() {
        Registration::describeAll();
        Registration::resetStatics();
        body.isKinematic = false;
        body.useGravity = false;
        scripts.RealCarparts = {&realPart};
        scripts.DummyCar = {&dummy};
        realPart.transform().setParent(&car.transform());
        dummy.transform().setParent(&car.transform());
        world.step(0.02f);
    }
    ~VehicleSwitchingTest() override { Registration::resetStatics(); }

    // Advances in fixed 0.02 s steps. The 1e-4 margin absorbs float rounding in the sum, so
    // run(0.16f) makes 8 steps and not a ninth.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.step(0.02f);
    }
    // Being seated is expressed purely by parenting the character to the car; without this call
    // the player counts as on foot.
    void seatPlayer() { character.transform().setParent(&car.transform()); }
    bool carFrozen() { return !drive.enabled() && body.isKinematic; }

    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    World world;
    GameObject& car = world.createObject("Car");
    Rigidbody& body = car.addComponent<Rigidbody>();
    CarDrive& drive = car.addComponent<CarDrive>();
    TrafficDriver& traffic = car.addComponent<TrafficDriver>();
    CarComponents& record = car.addComponent<CarComponents>();
    CarScriptsHandling& scripts = car.addComponent<CarScriptsHandling>();
    GameObject& realPart = world.createObject("Real");
    GameObject& dummy = world.createObject("Dummy");
    GameObject& character = world.createObject("Player");
    DriveVehicle& boarding = character.addComponent<DriveVehicle>();
    GameObject& startPoint = world.createObject("Start");
};
}  // namespace

TEST_F(VehicleSwitchingTest, EnableScriptsFalseSwapsThePartsAtOnceAndFreezesTheCarAFifthOfASecondLater) {
    scripts.EnableScripts(false);
    EXPECT_FALSE(realPart.activeSelf());
    EXPECT_TRUE(dummy.activeSelf());
    // Eight steps reach 0.16 s, short of the 0.2 s delay; the three steps of the next run reach
    // 0.22 s, just past it.
    run(0.16f);
    EXPECT_TRUE(drive.enabled());
    EXPECT_FALSE(body.isKinematic);
    run(0.06f);
    EXPECT_FALSE(drive.enabled());
    EXPECT_FALSE(record.enabled());
    EXPECT_FALSE(traffic.enabled());
    EXPECT_TRUE(body.isKinematic);

    scripts.EnableScripts(true);
    EXPECT_TRUE(realPart.activeSelf());
    EXPECT_FALSE(dummy.activeSelf());
    run(0.22f);
    EXPECT_TRUE(drive.enabled() && record.enabled() && traffic.enabled());
    EXPECT_FALSE(body.isKinematic);
}

TEST_F(VehicleSwitchingTest, TheEnableScriptsMessageOfAMissionCarReachesTheSwitcher) {
    car.sendMessage("EnableScripts", Value(false));
    run(0.22f);
    EXPECT_TRUE(carFrozen());
}

TEST_F(VehicleSwitchingTest, DisableCarComponentsMovesAndFreezesTheCarThePlayerSitsInThenReleasesItWhereItIs) {
    seatPlayer();
    startPoint.transform().setPositionAndRotation({30, 0, 5}, eulerToQuat({0, 90, 0}));
    DriveVehicle::DisableCarComponents(false, startPoint);
    EXPECT_TRUE(carFrozen());
    EXPECT_EQ(car.transform().position(), Vec3(30, 0, 5));
    // For unit quaternions a dot product near 1 means the same orientation, which avoids comparing
    // components exactly.
    EXPECT_GT(dot4(car.transform().rotation(), startPoint.transform().rotation()), 0.9999f);

    // Moved one unit off the start point, so a release that put the car back at x = 30 would fail
    // the last check.
    car.transform().setPosition({31, 0, 5});
    DriveVehicle::DisableCarComponents(true, {});
    EXPECT_TRUE(drive.enabled());
    EXPECT_FALSE(body.isKinematic);
    EXPECT_EQ(car.transform().position(), Vec3(31, 0, 5));
}

TEST_F(VehicleSwitchingTest, DisableCarComponentsOnFootTouchesNoCar) {
    DriveVehicle::DisableCarComponents(false, startPoint);
    EXPECT_TRUE(drive.enabled());
    EXPECT_FALSE(body.isKinematic);
    EXPECT_EQ(car.transform().position(), Vec3(0, 0, 0));
}
