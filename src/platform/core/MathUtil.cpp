/*
 * Converts rotations between Euler degrees and quaternions, and wraps, steps and blends scalars,
 * angles and vectors. Nothing is kept between calls except the velocity that smoothDamp's caller
 * holds. Angle differences go through deltaAngle, which relies on repeat to bring them into one
 * turn. Angles between directions come from atan2 of sine and cosine, which stays accurate near 0
 * and 180 degrees, where an arc cosine loses precision.
 */
#include "platform/core/MathUtil.h"

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Below this cosine of the pitch the rotation is treated as gimbal locked.
// Chosen where the error of reading yaw and roll from a float quaternion
// grows larger than the error of dropping the roll.
constexpr double kGimbalLockCos = 5e-4;

// Below this length of a cross product of unit vectors they count as parallel.
constexpr float kParallelEpsilon = 1e-6f;

double wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270. A tiny negative value rounds to
    // exactly 360 here, which the next line turns into 0.
    if (wrapped < 0.0) wrapped += 360.0;
    if (wrapped >= 360.0) wrapped = 0.0;
    return wrapped + 0.0;  // turns -0 into 0
}

// Smallest rotation taking world forward onto the unit vector `to`; a half
// turn about up when `to` points backwards.
Quat turnFromForward(Vec3 to) {
    const Vec3 axis = glm::cross(kVecForward, to);
    const float sine = glm::length(axis);
    const float cosine = glm::dot(kVecForward, to);
    // A vanishing sine means parallel or opposite, and the cross product then gives no usable
    // axis; the sign of the cosine tells the two apart.
    if (sine < kParallelEpsilon) {
        return cosine > 0.0f ? kQuatIdentity : glm::angleAxis(glm::pi<float>(), kVecUp);
    }
    return glm::angleAxis(std::atan2(sine, cosine), axis / sine);
}

}  // namespace

Quat eulerToQuat(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kVecUp) * glm::angleAxis(radians.x, kVecRight) *
           glm::angleAxis(radians.z, kVecForward);
}

Vec3 quatToEuler(Quat q) {
    const glm::dquat d = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    // Elements m[row][col] of the rotation matrix Ry * Rx * Rz.
    const double m02 = 2.0 * (d.x * d.z + d.w * d.y);
    const double m22 = 1.0 - 2.0 * (d.x * d.x + d.y * d.y);
    const double m10 = 2.0 * (d.x * d.y + d.w * d.z);
    const double m11 = 1.0 - 2.0 * (d.x * d.x + d.z * d.z);
    const double m12 = 2.0 * (d.y * d.z - d.w * d.x);
    const double m00 = 1.0 - 2.0 * (d.y * d.y + d.z * d.z);
    const double m20 = 2.0 * (d.x * d.z - d.w * d.y);

    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    double pitch, yaw, roll;
    if (cosPitch < kGimbalLockCos) {
        // m12 is minus the sine of the pitch, so a negative value means +90. Near the pole m02 and
        // m22 vanish and give no yaw; with roll taken as 0, m00 and m20 are its cosine and minus
        // its sine.
        pitch = m12 < 0.0 ? 90.0 : -90.0;
        yaw = glm::degrees(std::atan2(-m20, m00));
        roll = 0.0;
    } else {
        // cosPitch is never negative, so the pitch lands within -90 to 90 before wrapping; -30
        // comes back as 330.
        pitch = glm::degrees(std::atan2(-m12, cosPitch));
        yaw = glm::degrees(std::atan2(m02, m22));
        roll = glm::degrees(std::atan2(m10, m11));
    }
    return Vec3(static_cast<float>(wrapDegrees(pitch)), static_cast<float>(wrapDegrees(yaw)),
                static_cast<float>(wrapDegrees(roll)));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength == 0.0f) return kQuatIdentity;
    const Vec3 f = forward / forwardLength;

    const float upLength = glm::length(up);
    // A zero up yields a zero right, which takes the same fallback as an up parallel to forward.
    const Vec3 right = upLength > 0.0f ? glm::cross(up / upLength, f) : kVecZero;
    const float rightLength = glm::length(right);
    if (rightLength < kParallelEpsilon) return turnFromForward(f);

    const Vec3 r = right / rightLength;
    const glm::mat3 basis(r, glm::cross(f, r), f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

float angleBetween(Quat a, Quat b) {
    const Quat relative = glm::conjugate(a) * b;
    const float sine = glm::length(Vec3(relative.x, relative.y, relative.z));
    // q and -q are the same rotation; dropping the sign of w picks the shorter turn and keeps the
    // result within 180.
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(relative.w)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angleBetween(from, to);
    if (total <= std::max(maxDegrees, 0.0f)) return to;
    if (maxDegrees <= 0.0f) return from;
    // Here total is greater than maxDegrees, which is above 0, so the fraction lies between 0 and
    // 1: 30 of 90 degrees gives a third.
    return glm::slerp(from, to, maxDegrees / total);
}

float repeat(float t, float length) {
    // Written as a negation so that a NaN length also returns 0.
    if (!(length > 0.0f)) return 0.0f;
    float wrapped = std::fmod(t, length);
    if (wrapped < 0.0f) wrapped += length;
    if (wrapped >= length) wrapped = 0.0f;  // a tiny negative t rounds up to length
    return wrapped + 0.0f;
}

float pingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // With length 2, t = 3 wraps to 3 within a period of 4, lies 1 from the middle and gives 1, on
    // the way back down.
    return length - std::fabs(repeat(t, 2.0f * length) - length);
}

float moveTowards(float current, float target, float maxDelta) {
    const float step = std::max(maxDelta, 0.0f);
    const float difference = target - current;
    if (std::fabs(difference) <= step) return target;
    return current + std::copysign(step, difference);
}

float deltaAngle(float current, float target) {
    const float delta = repeat(target - current, 360.0f);
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20. Exactly 180 stays positive.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float step = std::max(maxDelta, 0.0f);
    const float delta = deltaAngle(current, target);
    if (std::fabs(delta) <= step) return target;
    // Not wrapped: from 350 towards 10 by 15 gives 365, and the next step returns 10 itself.
    return current + std::copysign(step, delta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // The floor on smoothTime keeps this division finite.
    const float omega = 2.0f / std::max(smoothTime, 1e-4f);
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a rational function; at x = 1 it gives about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity, so this update comes after it.
    velocity = (velocity - omega * temp) * decay;
    const float output = target + (change + temp) * decay;
    // Starting above the target, the output may not end below it, and the other way round.
    // Clearing the velocity keeps the next call from carrying on past the target.
    const bool overshot = (change > 0.0f && output < target) || (change < 0.0f && output > target);
    if (overshot) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const float step = std::max(maxDistanceDelta, 0.0f);
    const Vec3 difference = target - current;
    const float length = glm::length(difference);
    // Also catches a length of 0, so the division below is never by zero.
    if (length <= step) return target;
    return current + difference * (step / length);
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    // A zero vector has no direction to turn, so the blend is linear.
    if (lengthA == 0.0f || lengthB == 0.0f) return lerp(a, b, t);
    const Vec3 dirA = a / lengthA;
    const Vec3 dirB = b / lengthB;
    // Length is blended apart from direction: lengths 2 and 4 at t = 0.5 give 3.
    const float length = std::lerp(lengthA, lengthB, t);

    Vec3 axis = glm::cross(dirA, dirB);
    const float sine = glm::length(axis);
    const float cosine = glm::dot(dirA, dirB);
    if (sine < kParallelEpsilon) {
        if (cosine > 0.0f) return dirA * length;
        axis = glm::cross(dirA, kVecUp);  // opposite: turn through the horizontal
        // A vertical dirA is parallel to up and leaves no axis, so right is used instead.
        if (glm::length(axis) < kParallelEpsilon) axis = glm::cross(dirA, kVecRight);
    }
    const float turn = std::atan2(sine, cosine) * t;
    return glm::angleAxis(turn, glm::normalize(axis)) * dirA * length;
}

float angle(Vec3 from, Vec3 to) {
    if (glm::length(from) == 0.0f || glm::length(to) == 0.0f) return 0.0f;
    // Both atan2 arguments scale with the product of the lengths, so the vectors need not be unit.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = angle(from, to);
    // Only the sign comes from the axis; when the dot product is 0 the angle stays positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    const float normalSquared = glm::dot(normal, normal);
    if (normalSquared == 0.0f) return v;
    // Dividing by the squared length stands in for normalizing: v (1, 2, 3) with normal (0, 2, 0)
    // has the factor 4 / 4 = 1 and gives (1, 0, 3).
    return v - normal * (glm::dot(v, normal) / normalSquared);
}

}  // namespace engine
