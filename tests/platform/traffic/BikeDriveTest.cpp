#include <gtest/gtest.h>

#include <cmath>

#include "../../FreshProcess.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/BikeDrive.h"
#include "platform/traffic/CarDriveInputs.h"
#include "platform/traffic/TrafficDriver.h"

using namespace engine;

namespace {
constexpr float step = 0.02f;
constexpr float toRadians = 3.14159265f / 180;

// A bike on flat ground (no gravity needed) with a frame that shows its lean; the player rides it.
class BikeDriveTest : public ::testing::Test {
protected:
    BikeDriveTest() {
        body.useGravity = false;
        frame.transform().setParent(&bike.transform(), false);
        drive.frame = &frame;
        driver.status = TrafficStatus::Player;
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds / step + 0.5f); ++i) world.step(step);
    }
    float yaw() const {
        const Vec3 f = bike.transform().forward();
        return std::atan2(f.x, f.z) / toRadians;
    }
    // Degrees a second the bike turns over the next second.
    float turnRate() {
        const float before = yaw();
        run(1);
        return deltaAngle(before, yaw());
    }

    engine::testing::FreshProcess fresh;
    World world;
    GameObject& bike = world.createObject("Bike");
    Rigidbody& body = bike.addComponent<Rigidbody>();
    TrafficDriver& driver = bike.addComponent<TrafficDriver>();
    BikeDrive& drive = bike.addComponent<BikeDrive>();
    GameObject& frame = world.createObject("Frame");
};
}  // namespace

TEST_F(BikeDriveTest, TheBikeLeansIntoItsTurnAsFarAsTheTurnNeedsAndTheFrameShowsIt) {
    for (float steer : {1.f, -1.f}) {
        SCOPED_TRACE(steer > 0 ? "turning right" : "turning left");
        CarDriveInputs::accelFwd = 1;
        CarDriveInputs::steerAmount = 0;
        run(2);
        EXPECT_NEAR(drive.lean, 0, 0.5f) << "riding straight, upright";
        CarDriveInputs::accelFwd = 0.3f;  // a steady speed for the turn
        CarDriveInputs::steerAmount = steer;
        run(1.5f);
        const float speed = drive.speed;
        const float rate = turnRate();
        ASSERT_GT(speed, 5);
        const float balanced = std::atan(speed * rate * toRadians / BikeDrive::gravity) / toRadians;
        EXPECT_GT(std::abs(drive.lean), 10) << "a real lean";
        EXPECT_NEAR(drive.lean, balanced, 3);
        EXPECT_LE(std::abs(drive.lean), drive.maxLean);
        EXPECT_GT(drive.lean * steer, 0) << "into the turn";
        // The frame rolls toward the inside of the turn: its right side goes down when leaning right.
        EXPECT_NEAR(frame.transform().right().y, -std::sin(drive.lean * toRadians), 1e-3f);
        EXPECT_NEAR(bike.transform().up().y, 1, 1e-4f) << "the body itself stays upright";
    }
}

TEST_F(BikeDriveTest, AtSpeedTheBarsTurnTheBikeNoTighterThanItsTyresHoldAtTheMostLean) {
    CarDriveInputs::accelFwd = 1;
    run(4);
    ASSERT_NEAR(drive.speed, drive.tuning.maxSpeed, 0.01f);
    CarDriveInputs::steerAmount = 1;
    run(0.5f);
    const float rate = turnRate();
    EXPECT_NEAR(rate, drive.turnLimit(drive.speed), 0.5f);
    EXPECT_LT(rate, drive.tuning.steerSpeed * 0.5f) << "far below the bars' rate at walking pace";
    EXPECT_NEAR(drive.lean, drive.maxLean, 1) << "leaning as far as it goes";
}

TEST_F(BikeDriveTest, LeftWithNobodyOnItTheBikeStopsAndStandsUpButATrafficRiderKeepsGoing) {
    CarDriveInputs::accelFwd = 1;
    CarDriveInputs::steerAmount = 1;
    run(2);
    ASSERT_GT(std::abs(drive.lean), 5);
    driver.status = TrafficStatus::EmptyOn;  // the player got off on the move
    run(3);
    EXPECT_EQ(body.velocity, Vec3(0, 0, 0));
    EXPECT_EQ(drive.lean, 0);
    EXPECT_NEAR(frame.transform().up().y, 1, 1e-6f);

    driver.status = TrafficStatus::AI;  // no waypoints: the traffic driver has the bike to itself
    body.velocity = {0, 0, 8};
    run(1);
    EXPECT_EQ(body.velocity, Vec3(0, 0, 8));
}
