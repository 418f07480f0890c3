/*
 * Fixes the conventions and edge cases of the engine's rotation, angle, scalar and vector helpers.
 * Angles are in degrees, and the Euler tests settle the axis directions and rotation order that
 * the quaternion and vector tests then build on. Results are mostly compared within a tolerance,
 * and angles through deltaAngle so that values on either side of 360 match. Exact comparison is
 * kept for cases where a function must return its target, a limit or its input unchanged.
 */
#include "platform/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kVecTolerance = 1e-5f;

void expectVecNear(Vec3 actual, Vec3 expected, float tolerance = kVecTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The range is half-open: a full turn has to come back as 0, never as 360.
void expectInDegreeRange(Vec3 euler) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(euler[i], 0.0f) << "component " << i;
        EXPECT_LT(euler[i], 360.0f) << "component " << i;
    }
}

// Same angles modulo 360.
void expectEulerNear(Vec3 actual, Vec3 expected, float tolerance) {
    // A plain difference would fail near the wrap: 359.9999 and 0 are almost the same angle but
    // differ by nearly 360.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(deltaAngle(expected[i], actual[i]), 0.0f, tolerance) << "component " << i;
    }
}

// --- Euler angles -----------------------------------------------------------

struct AxisCase {
    // Holds pitch, yaw and roll in x, y and z, in degrees.
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(MathUtilEuler, RotatesAxesWithRollThenPitchThenYaw) {
    // Positive pitch tips forward downwards, so a pitch of 90 turns forward into this vector.
    const Vec3 down{0, -1, 0};
    const Vec3 back{0, 0, -1};
    const AxisCase cases[] = {
        {{0, 90, 0}, kVecForward, kVecRight},
        {{0, -90, 0}, kVecForward, -kVecRight},
        {{90, 0, 0}, kVecForward, down},
        {{90, 0, 0}, kVecUp, kVecForward},
        {{0, 0, 90}, kVecRight, kVecUp},
        // Pitch before yaw: pitching leaves right alone, yawing then sends it back.
        {{90, 90, 0}, kVecRight, back},
        // Roll before pitch: roll lifts right to up, pitch then tips it forward.
        {{90, 0, 90}, kVecRight, kVecForward},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectVecNear(rotate(eulerToQuat(c.euler), c.input), c.expected);
    }
}

TEST(MathUtilEuler, AxisHelpersFollowTheRotation) {
    // Three unequal, non-zero angles keep the axes off the world axes, so a swapped or negated
    // component would show.
    const Quat q = eulerToQuat({30, 120, -45});
    expectVecNear(forwardOf(q), q * kVecForward);
    expectVecNear(rightOf(q), q * kVecRight);
    expectVecNear(upOf(q), q * kVecUp);
    EXPECT_NEAR(glm::dot(forwardOf(q), upOf(q)), 0.0f, kVecTolerance);
}

TEST(MathUtilEuler, QuatToEulerWrapsIntoZeroTo360) {
    const struct {
        Vec3 input;
        Vec3 expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{0, -90, 0}, {0, 270, 0}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -10}, {0, 0, 350}}, {{0, 450, 0}, {0, 90, 0}},  {{-45, -135, -170}, {315, 225, 190}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input " << c.input.x << "," << c.input.y << "," << c.input.z);
        // The trip through a quaternion loses whole turns: a yaw of -90 comes back as 270, and 450
        // comes back as 90.
        const Vec3 euler = quatToEuler(eulerToQuat(c.input));
        expectInDegreeRange(euler);
        expectEulerNear(euler, c.expected, 1e-3f);
    }
}

TEST(MathUtilEuler, RoundTripsAwayFromThePoles) {
    // Pitch stops at 85 either way because at 90 yaw and roll turn about the same line, and the
    // original pair can no longer be recovered. The poles have their own test below.
    const float pitches[] = {-85, -60, -1, 0, 0.5f, 30, 85};
    const float yaws[] = {-170, -90, 0, 45, 179.5f, 359};
    const float rolls[] = {-120, -0.25f, 0, 90, 180, 300};
    for (float pitch : pitches) {
        for (float yaw : yaws) {
            for (float roll : rolls) {
                const Vec3 euler{pitch, yaw, roll};
                SCOPED_TRACE(::testing::Message() << pitch << "," << yaw << "," << roll);
                const Quat q = eulerToQuat(euler);
                expectEulerNear(quatToEuler(q), euler, 1e-3f);
                // q and -q are the same rotation.
                expectEulerNear(quatToEuler(-q), euler, 1e-3f);
            }
        }
    }
}

TEST(MathUtilEuler, PolesReportPlusMinus90PitchAndKeepTheRotation) {
    const struct {
        Vec3 input;
        float expectedPitch;
    } cases[] = {{{90, 30, 20}, 90}, {{-90, 30, 20}, 270}, {{90, -100, 50}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.input.x);
        const Quat q = eulerToQuat(c.input);
        const Vec3 euler = quatToEuler(q);
        expectInDegreeRange(euler);
        EXPECT_NEAR(euler.x, c.expectedPitch, 1e-3f);
        // At a pole only a combination of yaw and roll survives, so roll is reported as exactly 0
        // and yaw carries the rest. For pitch 90, yaw 30 and roll 20 that leaves yaw 30 - 20 = 10;
        // at pitch -90 the two add up to 50.
        EXPECT_EQ(euler.z, 0.0f);
        // The angles differ from the input, so the check is that they rebuild the same
        // orientation.
        EXPECT_LT(angleBetween(eulerToQuat(euler), q), 0.05f);
    }
}

// --- Quaternions ------------------------------------------------------------

TEST(MathUtilQuat, RotateTowardsStepsByMaxDegreesAndStopsAtTarget) {
    const Quat to = eulerToQuat({0, 90, 0});
    const Quat stepped = rotateTowards(kQuatIdentity, to, 30);
    EXPECT_NEAR(angleBetween(kQuatIdentity, stepped), 30.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(stepped, to), 60.0f, 1e-3f);
    expectVecNear(forwardOf(stepped), forwardOf(eulerToQuat({0, 30, 0})));

    Quat current = kQuatIdentity;
    // Three steps of 30.0001 add up to slightly more than 90, so rounding cannot leave the last
    // step just short. It then has to land on the target exactly, which the equality below needs.
    for (int step = 0; step < 3; ++step) current = rotateTowards(current, to, 30.0001f);
    EXPECT_EQ(current, to);
    EXPECT_EQ(rotateTowards(kQuatIdentity, to, 500), to);
    // A negative step stays put and does not turn away from the target.
    EXPECT_EQ(rotateTowards(kQuatIdentity, to, -10), kQuatIdentity);
}

TEST(MathUtilQuat, RotateTowardsTakesTheShortWayForNegatedTarget) {
    const Quat to = -eulerToQuat({0, 90, 0});  // same rotation, opposite hemisphere
    // The two quaternions have a negative dot product here. Unless its sign is dropped, the angle
    // would read 270 instead of 90.
    EXPECT_NEAR(angleBetween(kQuatIdentity, to), 90.0f, 1e-3f);
    const Quat stepped = rotateTowards(kQuatIdentity, to, 30);
    EXPECT_NEAR(angleBetween(kQuatIdentity, stepped), 30.0f, 1e-3f);
}

TEST(MathUtilQuat, AngleBetweenAndDot4) {
    EXPECT_NEAR(angleBetween(eulerToQuat({0, 10, 0}), eulerToQuat({0, 350, 0})), 20.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(kQuatIdentity, eulerToQuat({0, 0, 180})), 180.0f, 1e-3f);
    // Small angles keep their precision.
    EXPECT_NEAR(angleBetween(kQuatIdentity, eulerToQuat({0.01f, 0, 0})), 0.01f, 1e-5f);
    // 1*5 + 2*6 + 3*7 + 4*8 = 70.
    EXPECT_FLOAT_EQ(dot4(Quat(1, 2, 3, 4), Quat(5, 6, 7, 8)), 70.0f);
}

TEST(MathUtilQuat, SlerpClampedClampsT) {
    const Quat to = eulerToQuat({0, 90, 0});
    EXPECT_NEAR(angleBetween(slerpClamped(kQuatIdentity, to, 0.5f), eulerToQuat({0, 45, 0})), 0.0f, 1e-2f);
    // A t of 2 acts as 1 and a t of -1 acts as 0, so the result never leaves the arc between the
    // two rotations.
    EXPECT_NEAR(angleBetween(slerpClamped(kQuatIdentity, to, 2.0f), to), 0.0f, 1e-2f);
    EXPECT_NEAR(angleBetween(slerpClamped(kQuatIdentity, to, -1.0f), kQuatIdentity), 0.0f, 1e-2f);
}

TEST(MathUtilQuat, LookRotationMapsDirectionsToEuler) {
    const struct {
        Vec3 forward;
        Vec3 expectedEuler;
    } cases[] = {
        {kVecForward, {0, 0, 0}},  {kVecRight, {0, 90, 0}},  {{0, 0, -5}, {0, 180, 0}},
        {-kVecRight, {0, 270, 0}}, {{0, -1, 0}, {90, 0, 0}}, {kVecUp, {270, 0, 0}},
        {{1, 0, 1}, {0, 45, 0}},   {{0, -1, 1}, {45, 0, 0}}, {kVecZero, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quat q = lookRotation(c.forward);
        expectEulerNear(quatToEuler(q), c.expectedEuler, 1e-2f);
        // A zero direction gives the identity rotation, but it cannot be normalised, so this check
        // is skipped for it.
        if (c.forward != kVecZero) expectVecNear(forwardOf(q), glm::normalize(c.forward));
    }
}

TEST(MathUtilQuat, LookRotationHonoursUpAndSurvivesParallelUp) {
    const Quat rolled = lookRotation(kVecForward, kVecRight);
    expectVecNear(forwardOf(rolled), kVecForward);
    expectVecNear(upOf(rolled), kVecRight);

    const Vec3 tilted = glm::normalize(Vec3(1, 2, 3));
    const Quat q = lookRotation(tilted, kVecUp);
    expectVecNear(forwardOf(q), tilted);
    // Right is perpendicular to the up hint, so with world up it has no y part and the view does
    // not roll.
    EXPECT_NEAR(rightOf(q).y, 0.0f, kVecTolerance);  // stays level
    EXPECT_GT(upOf(q).y, 0.0f);

    // With up parallel to forward, or zero, their cross product vanishes and gives no right axis.
    // The checks ask only for the correct forward and a unit quaternion; the roll is left open.
    const struct {
        Vec3 forward;
        Vec3 up;
    } parallel[] = {{kVecUp, kVecUp}, {{0, -2, 0}, kVecUp}, {{0, 0, -1}, kVecForward}, {kVecRight, kVecZero}};
    for (const auto& c : parallel) {
        const Quat p = lookRotation(c.forward, c.up);
        expectVecNear(forwardOf(p), glm::normalize(c.forward));
        EXPECT_NEAR(glm::length(p), 1.0f, kVecTolerance);
    }
}

// --- Scalars ----------------------------------------------------------------

TEST(MathUtilAngles, DeltaAngleIsShortestInMinus180To180) {
    // The result lies above -180 and up to 180 inclusive, so a half turn is +180 whichever way it
    // is asked. One degree further flips the sign: 0 to 181 gives -179.
    const struct {
        float current, target, expected;
    } cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180},
        {720, 30, 30}, {0, 540, 180},  {-10, 10, 20}, {90, 90, 0},   {0, 181, -179},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(MathUtilAngles, LerpAndMoveTowardsAngleCrossZero) {
    // Halfway from 350 to 10 is 350 + 20 * 0.5 = 360. Comparing through deltaAngle accepts 360 and
    // 0 alike.
    EXPECT_NEAR(deltaAngle(lerpAngle(350, 10, 0.5f), 0), 0.0f, 1e-4f);
    EXPECT_NEAR(deltaAngle(lerpAngle(10, 350, 0.25f), 5), 0.0f, 1e-4f);
    EXPECT_NEAR(deltaAngle(lerpAngle(350, 10, 3.0f), 10), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, -1.0f), 350.0f);

    EXPECT_NEAR(deltaAngle(moveTowardsAngle(350, 10, 5), 355), 0.0f, 1e-4f);
    EXPECT_NEAR(deltaAngle(moveTowardsAngle(10, 350, 5), 5), 0.0f, 1e-4f);
    // Only 20 degrees remain and the step allows 30, so the target itself is returned, in the form
    // it was passed.
    EXPECT_EQ(moveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathUtilScalar, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(moveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // A negative step leaves the value where it is.
    EXPECT_EQ(moveTowards(2.0f, 10.0f, -3.0f), 2.0f);

    // The distance is 5, so a step of 2 covers two fifths of (3, 4, 0), which is (1.2, 1.6, 0).
    expectVecNear(moveTowards(kVecZero, Vec3(3, 4, 0), 2.0f), Vec3(1.2f, 1.6f, 0));
    EXPECT_EQ(moveTowards(kVecZero, Vec3(3, 4, 0), 10.0f), Vec3(3, 4, 0));
    // Start and target coincide, so there is no direction to divide out; the target must come back
    // without a NaN.
    EXPECT_EQ(moveTowards(kVecOne, kVecOne, 0.0f), kVecOne);
}

TEST(MathUtilScalar, RepeatPingPongLerp) {
    EXPECT_FLOAT_EQ(repeat(-1, 360), 359.0f);
    EXPECT_FLOAT_EQ(repeat(725, 360), 5.0f);
    // Adding 360 to so small a negative number rounds to exactly 360 in a float, which would break
    // the half-open range unless it is caught.
    const float tiny = repeat(-1e-9f, 360);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
    // A zero length returns 0 instead of dividing by it.
    EXPECT_EQ(repeat(5, 0), 0.0f);

    // The wave repeats every 4 for a length of 2: 3 is on the way down at 4 - 3 = 1, 4.5 has
    // started again at 0.5, and -1 wraps to 3.
    EXPECT_FLOAT_EQ(pingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(pingPong(4.5f, 2), 0.5f);
    EXPECT_FLOAT_EQ(pingPong(-1, 2), 1.0f);

    EXPECT_EQ(lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(lerp(2, 4, -1), 2.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 2.5f), 0.25f);
    EXPECT_EQ(inverseLerp(2, 4, 9), 1.0f);
    // With equal ends the fraction would be 0 / 0, so 0 is the fixed answer.
    EXPECT_EQ(inverseLerp(3, 3, 3), 0.0f);
}

TEST(MathUtilScalar, SmoothDampApproachesWithoutOvershoot) {
    for (float target : {10.0f, -10.0f}) {
        float value = 0.0f;
        // smoothDamp updates this variable by reference, so the same one must be passed on every
        // frame for the motion to stay continuous.
        float velocity = 0.0f;
        float previousDistance = std::fabs(target);
        for (int frame = 0; frame < 120; ++frame) {
            value = smoothDamp(value, target, velocity, 0.3f, 1.0f / 60.0f);
            const float distance = std::fabs(target - value);
            ASSERT_LE(distance, previousDistance) << "frame " << frame;
            // Multiplying by the target lets one check serve both signs: for target -10, a value
            // of -10.5 gives 105, which exceeds 100 and fails.
            ASSERT_LE(value * target, target * target) << "overshot at frame " << frame;
            previousDistance = distance;
        }
        EXPECT_NEAR(value, target, 0.05f);
        EXPECT_NEAR(velocity, 0.0f, 0.5f);
    }
    // Arriving fast would carry past the target: it stops there instead.
    float velocity = 100.0f;
    EXPECT_EQ(smoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    float untouched = 2.0f;
    // With no time elapsed, neither the value nor the velocity may change.
    EXPECT_EQ(smoothDamp(5.0f, 1.0f, untouched, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(untouched, 2.0f);
}

// --- Vectors ----------------------------------------------------------------

TEST(MathUtilVector, AnglesFollowTheRotationSense) {
    EXPECT_NEAR(signedAngle(kVecForward, kVecRight, kVecUp), 90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(kVecRight, kVecForward, kVecUp), -90.0f, 1e-4f);
    // Consistent with yaw: turning forward by yaw 40 is +40 about up.
    EXPECT_NEAR(signedAngle(kVecForward, forwardOf(eulerToQuat({0, 40, 0})), kVecUp), 40.0f, 1e-3f);
    EXPECT_NEAR(angle(kVecRight, -kVecRight), 180.0f, 1e-4f);
    // The cosine of so small an angle rounds to 1 in a float, so an arccosine of the dot product
    // would give 0. The tight tolerance rules that method out.
    EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(1, 1e-4f, 0)), glm::degrees(1e-4f), 1e-6f);
    // A zero vector has no direction, so its angle to anything is defined as 0.
    EXPECT_EQ(angle(kVecZero, Vec3(-1, -1, -1)), 0.0f);
    EXPECT_FLOAT_EQ(distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5.0f);
}

TEST(MathUtilVector, SlerpTurnsDirectionAndLerpsLength) {
    // Length and direction are blended separately: 2 and 4 give 3, while the direction turns half
    // of 90 degrees.
    const Vec3 halfway = slerp(kVecForward * 2.0f, kVecRight * 4.0f, 0.5f);
    EXPECT_NEAR(glm::length(halfway), 3.0f, kVecTolerance);
    EXPECT_NEAR(angle(halfway, kVecForward), 45.0f, 1e-3f);
    EXPECT_NEAR(angle(halfway, kVecRight), 45.0f, 1e-3f);
    expectVecNear(slerp(kVecForward, kVecRight, 7.0f), kVecRight);

    // Opposite vectors do not fix a plane to turn in, so only the length and the 90 degree angle
    // are checked, not the direction taken.
    const Vec3 oppositeHalf = slerp(kVecForward, -kVecForward, 0.5f);
    EXPECT_NEAR(glm::length(oppositeHalf), 1.0f, kVecTolerance);
    EXPECT_NEAR(angle(oppositeHalf, kVecForward), 90.0f, 1e-3f);

    expectVecNear(lerp(kVecZero, Vec3(2, 4, 6), 0.5f), Vec3(1, 2, 3));
    expectVecNear(lerp(kVecZero, Vec3(2, 4, 6), 3.0f), Vec3(2, 4, 6));
}

TEST(MathUtilVector, ProjectOnPlaneRemovesNormalComponent) {
    // The normal has length 2, so the projection must divide by its squared length: 4 / 4 times
    // (0, 2, 0) is removed, leaving (1, 0, 3).
    expectVecNear(projectOnPlane(Vec3(1, 2, 3), Vec3(0, 2, 0)), Vec3(1, 0, 3));
    expectVecNear(projectOnPlane(Vec3(1, 1, 0), glm::normalize(Vec3(1, 1, 0))), kVecZero);
    // A zero normal describes no plane, and the vector comes back unchanged.
    EXPECT_EQ(projectOnPlane(Vec3(1, 2, 3), kVecZero), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
