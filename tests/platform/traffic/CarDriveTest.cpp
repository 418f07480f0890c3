/*
 * Tests how vehicles are driven by the player's inputs, by a chase and by traffic waypoints.
 * DriveTest builds vehicles with a weightless body in a fresh World and advances it in steps of
 * 0.02 seconds. CarDriveInputs is static and reaches every player-driven vehicle, so the fixture
 * resets registered statics around a test. The checks use distances, headings and waypoint changes
 * rather than exact paths.
 */
#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/BikeDrive.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/CarDriveInputs.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/vehicles/VehicleChaseAI.h"

using namespace engine;

namespace {
struct FreshStatics {
    FreshStatics() { Registration::resetStatics(); }
    ~FreshStatics() { Registration::resetStatics(); }
};

class DriveTest : public ::testing::Test {
protected:
    GameObject& vehicle(const char* name) {
        GameObject& o = world.createObject(name);
        // The world has no ground, so with gravity the vehicle would fall and the checks on an
        // unmoved position would fail.
        o.addComponent<Rigidbody>().useGravity = false;
        return o;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step count, so a quotient just below a whole number
        // does not lose a step; run(1) makes 50 steps.
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) world.step(0.02f);
    }

    // Declared before world, so the statics are reset before the world is built and again after it
    // is destroyed.
    FreshStatics fresh;
    World world;
};
}  // namespace

TEST_F(DriveTest, OnlyAnEnabledDriveOfAPlayerDrivenVehicleFollowsTheInputs) {
    GameObject& car = vehicle("Car");
    auto& driver = car.addComponent<TrafficDriver>();
    auto& drive = car.addComponent<CarDrive>();
    GameObject& bike = vehicle("Bike");
    bike.transform().setPosition({10, 0, 0});
    bike.addComponent<TrafficDriver>().status = TrafficStatus::Player;
    bike.addComponent<BikeDrive>();
    CarDriveInputs::accelFwd = 1;

    driver.status = TrafficStatus::AI;  // no waypoints: an AI driver holds still
    run(1);
    EXPECT_EQ(car.transform().position(), Vec3(0, 0, 0));
    // The moving bike proves that the input is live, so the car's stillness comes from its AI
    // status.
    EXPECT_GT(bike.transform().position().z, 3.f) << "the bike is the player's";

    driver.status = TrafficStatus::Player;
    // The status now allows driving, which leaves the disabled component as the reason for
    // standing still.
    drive.setEnabled(false);
    run(1);
    EXPECT_EQ(car.transform().position(), Vec3(0, 0, 0));

    drive.setEnabled(true);
    run(1);
    const float ahead = car.transform().position().z;
    EXPECT_GT(ahead, 3.f);

    CarDriveInputs::steerAmount = 1;
    run(1);
    EXPECT_GT(car.transform().eulerAngles().y, 30.f) << "steering right turns right";
    EXPECT_GT(car.transform().position().x, 0.5f);

    CarDriveInputs::accelFwd = 0;
    CarDriveInputs::steerAmount = 0;
    CarDriveInputs::brake = true;
    run(2);
    EXPECT_NEAR(car.getComponent<Rigidbody>()->speed(), 0.f, 1e-3f);
}

TEST_F(DriveTest, ChaseAIDrivesTowardItsTargetOnlyWhileChasing) {
    GameObject& police = vehicle("Police");
    auto& ai = police.addComponent<VehicleChaseAI>();
    GameObject& target = world.createObject("Player");
    target.transform().setPosition({30, 0, 30});
    ai.chaseTarget = &target;

    run(1);
    EXPECT_EQ(police.transform().position(), Vec3(0, 0, 0)) << "idle";

    ai.mode = ChaseMode::Chase;
    // The start distance is about 42.4, the root of 30² + 30², so the police car must end within
    // about 22.4 of its target.
    const float before = distance(police.transform().position(), target.transform().position());
    run(4);
    const float after = distance(police.transform().position(), target.transform().position());
    EXPECT_LT(after, before - 20.f);
}

TEST_F(DriveTest, AnAITrafficDriverFollowsItsWaypointsRoundAndRound) {
    GameObject& taxi = vehicle("Taxi");
    auto& driver = taxi.addComponent<TrafficDriver>();
    driver.status = TrafficStatus::AI;
    for (Vec3 at : {Vec3(0, 0, 20), Vec3(20, 0, 20)}) {
        GameObject& point = world.createObject("Waypoint");
        point.transform().setPosition(at);
        driver.waypoints.emplace_back(&point);
    }
    int reached = 0;
    // Allows 1500 steps, or 30 seconds, so a driver that never arrives fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 1500 && reached < 3; ++frame) {
        int before = driver.currentWaypoint();
        world.step(0.02f);
        if (driver.currentWaypoint() != before) ++reached;
    }
    EXPECT_EQ(reached, 3);
    // With two waypoints the index goes 0, 1, 0, 1, so three changes end at 1 and show that it
    // wraps.
    EXPECT_EQ(driver.currentWaypoint(), 1);
}
