/*
 * Checks the helicopter controller one physics step at a time against results worked out by hand.
 * The fixture sets round limits and lets the controller start; place() then gives each case a
 * known pose, engine force and state of rest, the test sets the command, and one world step
 * produces the value to compare. The expected numbers are written as formulas of the step length,
 * so they show which rates and forces act, and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "../FreshProcess.h"
#include "helicopter/HeliController1.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {
constexpr float step = 0.02f;

using FreshProcess = engine::testing::FreshProcess;

// A helicopter high above the ground, its controller started; each test sets the state of one physics step.
class HeliController1Test : public ::testing::Test {
protected:
    HeliController1Test() {
        GameObject& ground = world.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({400, 1, 400});
        heli.addComponent<BoxCollider>().setSize({3, 2, 9});
        // With 1000 as the mass, a force divided by 1000 is the acceleration, and without angular
        // drag the expected turning rates need no extra term.
        body.mass = 1000;
        body.angularDrag = 0;
        heli.transform().setPosition({0, 50, 0});
        controller.MaxHeight = 100;
        controller.MaxSpeed = 25;
        controller.MaxAngle = 20;
        controller.MaxEngineForce = 18000;
        controller.TiltSpeed = 1;
        controller.StabilizationForce = 1;
        controller.rayDistanceDown = 1.6f;
        // The controller starts in this step, after the limits are set, because it derives values
        // such as _minAngle from them.
        world.step(step);
    }
    // Puts the helicopter at rest there, turned so, with this engine force.
    void place(Vec3 position, Vec3 euler, float engineForce) {
        heli.transform().setPosition(position);
        heli.transform().setEulerAngles(euler);
        body.velocity = body.angularVelocity = Vec3{0.f};
        controller.CurEngineForce = engineForce;
        // Without this the controller would take the jump from the previous case's position for a
        // loss of height, which adds lift while climbing.
        controller._lastPos = position;
    }

    FreshProcess fresh;
    World world;
    GameObject& heli = world.createObject("Heli");
    Rigidbody& body = heli.addComponent<Rigidbody>();
    HeliController1& controller = heli.addComponent<HeliController1>();
};
}  // namespace

TEST_F(HeliController1Test, StartsWithTheEngineAt1300AndTheTiltFloorFromTheLimit) {
    // A controller that was never started, so it shows the default engine force. The local hides
    // the fixture's member of the same name.
    HeliController1 fresh;
    EXPECT_EQ(fresh.CurEngineForce, 1300);
    // The floor is the tilt limit counted back from a full turn: 360 - 20 = 340.
    EXPECT_FLOAT_EQ(controller._minAngle, 340);
}

// The rates are shares of the maximum of 18000: 5400 is 30 %, 16200 is 90 %, 14400 is 80 % and 900
// is 5 %, each per second. Holding at 9000 gives 9000 - 0.012 + 324 = 9323.988 after one step. The
// result is kept between 0 and 18000: climbing at the top would add 288 but stays at 18000, and 10
// less about 108 ends at 0.
TEST_F(HeliController1Test, TheEngineForceMovesByTheRulesOfEachCommand) {
    struct Case {
        std::string what;
        bool controls;
        int command;
        float from, after;
    } cases[] = {
        // 0.6 per second always, and with the controls off 30 % of the maximum per second.
        {"controls off", false, 0, 9000, 9000 - 0.012f - 5400 * step},
        {"controls off, below the threshold", false, 0, 1300, 1300 - 0.012f - 5400 * step},
        {"hold above 90 %", true, 0, 18000, 18000 - 0.012f - 16200 * step},
        {"hold below 90 %", true, 0, 9000, 9000 - 0.012f + 16200 * step},
        {"hold below the threshold", true, 0, 1300, 1300 - 0.012f},
        {"climb", true, 1, 9000, 9000 - 0.012f + 14400 * step},
        {"climb at the top", true, 1, 18000, 18000},
        {"descend", true, -1, 9000, 9000 - 0.012f - 900 * step},
        {"run down to nothing", false, 0, 10, 0},
    };
    for (const Case& c : cases) {
        // place() does not reset the controls or the command, so each case sets both after it.
        place({0, 50, 0}, {0, 0, 0}, c.from);
        controller.EnableControls = c.controls;
        controller.verticalInput = c.command;
        world.step(step);
        // The tolerance is smaller than the constant loss of 0.012, so leaving out that loss would
        // be noticed.
        EXPECT_NEAR(controller.CurEngineForce, c.after, 0.01f) << c.what;
    }
}

// Without lift, one step of gravity gives -9.81 x 0.02 = -0.1962. Holding pushes with 9.75 and so
// sinks very slowly, by 0.0012 per step. Climbing uses 0.8 of the engine force: 18287.988 x 0.8 /
// 1000 is about 14.63, less gravity 4.82, which is 0.0964 after one step.
TEST_F(HeliController1Test, BelowTheTakeOffThresholdNoLiftIsApplied) {
    struct Case {
        std::string what;
        bool controls;
        int command;
        float engineForce;
        float vertical;  // the velocity after one step
    } cases[] = {
        {"climbing below the threshold", true, 1, 5400, -9.81f * step},
        {"controls off above the threshold", false, 0, 18000, -9.81f * step},
        {"holding above the threshold", true, 0, 18000, (9.75f - 9.81f) * step},
        // The push is taken before the engine force is cut back to its maximum.
        {"climbing above the threshold", true, 1, 18000,
         (0.8f * (18000 - 0.012f + 14400 * step) / 1000 - 9.81f) * step},
        {"descending above the threshold", true, -1, 18000,
         (-0.2f * (18000 - 0.012f - 900 * step) / 1000 - 9.81f) * step},
    };
    for (const Case& c : cases) {
        place({0, 50, 0}, {0, 0, 0}, c.engineForce);
        controller.EnableControls = c.controls;
        controller.verticalInput = c.command;
        world.step(step);
        EXPECT_NEAR(body.velocity.y, c.vertical, 1e-4f) << c.what;
    }
}

TEST_F(HeliController1Test, ClimbingWhileSinkingAdds5000PerUnitOfHeightLost) {
    place({0, 50, 0}, {0, 0, 0}, 18000);
    // Overrides what place() stored, so the helicopter seems to have sunk by 0.1. That adds a
    // force of 500, or 0.01 to the velocity after one step.
    controller._lastPos = {0, 50.1f, 0};
    controller.verticalInput = 1;
    world.step(step);
    EXPECT_NEAR(body.velocity.y, ((5000 * 0.1f + 0.8f * (18000 - 0.012f + 14400 * step)) / 1000 - 9.81f) * step, 1e-4f);
}

// At 110 the excess over the ceiling of 100 is 10, and 1 % of it brings the height to 109.9. The
// other two coordinates must stay exactly as they are, and at 99 nothing moves.
TEST_F(HeliController1Test, AboveTheCeilingOnePercentOfTheExcessGoesEachStep) {
    body.isKinematic = true;  // only the ceiling moves it
    place({3, 110, 4}, {0, 0, 0}, 18000);
    world.step(step);
    EXPECT_NEAR(heli.transform().position().y, 109.9f, 1e-4f);
    EXPECT_EQ(heli.transform().position().x, 3);
    EXPECT_EQ(heli.transform().position().z, 4);
    place({0, 99, 0}, {0, 0, 0}, 18000);
    world.step(step);
    EXPECT_EQ(heli.transform().position().y, 99);
}

// The velocity has length 50 and is cut to 25 first; the damping then takes 0.2 x 0.02 of it,
// leaving 24.9. In the opposite order the result would be 25. The ratio 30 / 40 = 0.75 shows that
// the direction is kept.
TEST_F(HeliController1Test, TheSpeedLimitHoldsTheSpeedAtTheMaximumBeforeTheDriftDamping) {
    // Gravity would add a vertical part to the speed that is compared.
    body.useGravity = false;
    controller.EnableControls = false;  // no lift; the speed limit and the damping still apply
    place({0, 50, 0}, {0, 0, 0}, 18000);
    body.velocity = {30, 0, 40};
    world.step(step);
    EXPECT_NEAR(body.speed(), 25 * (1 - 0.2f * step), 1e-4f);
    EXPECT_NEAR(body.velocity.x / body.velocity.z, 0.75f, 1e-5f);
}

// The return works on what the limit correction has left. At 30 degrees the correction gives 0.3 x
// 0.02 = 0.006, then the return (3 - 0.006) x 0.02 = 0.05988, together 0.06588. At 330 the
// correction uses the unfolded angle, 3.3 x 0.02 = 0.066, while the return treats it as -30, so
// the two sides are not mirror images. Within 20 degrees the return acts alone.
TEST_F(HeliController1Test, PitchAndRollBeyondTheLimitAndWithinItAreSteeredBackToLevel) {
    struct Case {
        std::string what;
        Vec3 euler;
        Vec3 angularVelocity;  // after one step from rest
    } cases[] = {
        // Limit correction (g = TiltSpeed x angle x StabilizationForce x 0.01) and then the return (angle x 0.1).
        {"nose down past the limit", {30, 0, 0}, {-(0.3f * step) - (3 - 0.3f * step) * step, 0, 0}},
        {"nose up past the limit", {330, 0, 0}, {3.3f * step + (3 - 3.3f * step) * step, 0, 0}},
        {"nose down within the limit", {10, 0, 0}, {-1 * step, 0, 0}},
        {"rolled past the limit", {0, 0, 30}, {0, 0, -(0.3f * step) - (3 - 0.3f * step) * step}},
        {"rolled within the limit", {0, 0, 10}, {0, 0, -1 * step}},
        {"rolled the other way within the limit", {0, 0, 350}, {0, 0, 1 * step}},
    };
    body.useGravity = false;
    body.isKinematic = true;  // the angular velocity is read, not integrated
    for (const Case& c : cases) {
        place({0, 50, 0}, c.euler, 18000);
        world.step(step);
        EXPECT_NEAR(body.angularVelocity.x, c.angularVelocity.x, 1e-4f) << c.what;
        EXPECT_NEAR(body.angularVelocity.y, c.angularVelocity.y, 1e-4f) << c.what;
        EXPECT_NEAR(body.angularVelocity.z, c.angularVelocity.z, 1e-4f) << c.what;
    }
}

// The stick has to be pushed past 0.5, as exactly half does nothing. At height 1 the helicopter's
// box, 2 high, rests on the ground, whose top is at 0, within the 1.6 of rayDistanceDown.
TEST_F(HeliController1Test, TheStickTurnsOnlyBeyondHalfAndNeverOnTheGround) {
    struct Case {
        std::string what;
        float height, stick, yawRate;
    } cases[] = {
        {"right", 50, 1, 1 * step},
        {"left", 50, -1, -1 * step},
        {"exactly half", 50, 0.5f, 0.4f},
        {"on the ground", 1, 1, 0.4f},
    };
    body.isKinematic = true;
    controller.RotationSpeed = 1;
    for (const Case& c : cases) {
        place({0, c.height, 0}, {0, 0, 0}, 18000);
        // Cases in which the stick must have no effect start with a turn of 0.4. Finding it
        // unchanged shows that the controller neither adds to the turn nor stops it.
        body.angularVelocity = {0, c.stick == 0.5f || c.height < 2 ? 0.4f : 0, 0};
        Input::setAxis("Horizontal", c.stick);
        world.step(step);
        EXPECT_NEAR(body.angularVelocity.y, c.yawRate, 1e-5f) << c.what;
    }
}

// 350 becomes 350 - 360 = -10, and -350 gives the same -10. Exactly 270 is not folded.
TEST(HeliController1, ClampAngleFoldsAnglesPast270) {
    struct Case {
        float angle, folded;
    } cases[] = {{350, -10}, {200, 200}, {-350, -10}, {270, 270}, {10, 10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HeliController1::ClampAngle(c.angle), c.folded) << c.angle;
}

// Pointer mode: a small movement fills the channel of its side, a movement of 2 or more either way leaves both
// as they were, and no movement empties the pair; "Mouse Y" fills forward and backward the same way.
TEST_F(HeliController1Test, PointerMovementFillsTheChannelsOnlyWhileItIsSmall) {
    controller.MouseControl = true;
    // The rows build on each other, because the channels keep their values between steps. In the
    // fourth row x = -0.25 fills the left channel while the right one still holds 1.99 from the
    // second; only a movement of exactly 0 clears both sides of an axis. Movements that are too
    // large still count as input.
    struct Case {
        float x, y;
        float turnRight, turnLeft, forward, backward;
        bool anyInput;
    } cases[] = {
        {0.5f, 0, 0.5f, 0, 0, 0, true},
        {1.99f, -1.5f, 1.99f, 0, 0, 1.5f, true},
        {2, 2, 1.99f, 0, 0, 1.5f, true},  // too large: kept
        {-0.25f, 0.75f, 1.99f, 0.25f, 0.75f, 1.5f, true},
        {-2, -2.5f, 1.99f, 0.25f, 0.75f, 1.5f, true},
        {0, 0, 0, 0, 0, 0, false},
        {-1, 0, 0, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Adds the movement of the row to any failure below, as the checks themselves do not name
        // it.
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Input::setAxis("Mouse X", c.x);
        Input::setAxis("Mouse Y", c.y);
        world.step(step);
        EXPECT_FLOAT_EQ(controller._input[0], c.turnRight);
        EXPECT_FLOAT_EQ(controller._input[1], c.turnLeft);
        EXPECT_FLOAT_EQ(controller._input[2], c.forward);
        EXPECT_FLOAT_EQ(controller._input[3], c.backward);
        EXPECT_EQ(controller._anyInput, c.anyInput);
    }
}
