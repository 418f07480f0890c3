#pragma once

// Vector and rotation math for the engine.
//
// Frame: y up, z forward, x right (left-handed). Euler angles are in degrees
// and compose as q = Ry(yaw) * Rx(pitch) * Rz(roll): roll is applied first,
// then pitch, then yaw. Positive yaw turns forward towards right, positive
// pitch turns forward towards down, positive roll turns right towards up.
//
// `q * v` rotates a vector; rotate() is the named form of the same thing.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr Vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVecRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVecZero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVecOne{1.0f, 1.0f, 1.0f};
inline constexpr Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};  // (w, x, y, z)

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// --- Rotations ------------------------------------------------------------

Quat eulerToQuat(Vec3 degrees);
// Each angle in [0, 360). Pitch within (-90, 90) comes back as entered (mod 360).
// At the poles (pitch +-90) roll is reported as 0 and yaw carries the rest.
Vec3 quatToEuler(Quat q);

inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }
inline Vec3 forwardOf(Quat q) { return q * kVecForward; }
inline Vec3 rightOf(Quat q) { return q * kVecRight; }
inline Vec3 upOf(Quat q) { return q * kVecUp; }

// Rotation whose forward is `forward` and whose up is as close to `up` as
// possible. Zero forward gives identity; when `up` says nothing about the roll
// (zero, or parallel to forward) the smallest turn from world forward is used.
Quat lookRotation(Vec3 forward, Vec3 up = kVecUp);

inline float dot4(Quat a, Quat b) { return glm::dot(a, b); }
// Angle in degrees of the shortest turn from a to b, in [0, 180].
float angleBetween(Quat a, Quat b);
// Turns from `from` towards `to` by at most maxDegrees (negative counts as 0)
// along the shortest way; returns `to` exactly once it is within reach.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Shortest-way spherical interpolation with t clamped to [0, 1].
inline Quat slerpClamped(Quat a, Quat b, float t) { return glm::slerp(a, b, clamp01(t)); }

// --- Scalars --------------------------------------------------------------

// t clamped to [0, 1]; exact at both ends.
inline float lerp(float a, float b, float t) { return std::lerp(a, b, clamp01(t)); }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
// Wraps t into [0, length); 0 when length <= 0.
float repeat(float t, float length);
// Bounces t back and forth between 0 and length.
float pingPong(float t, float length);
// Steps towards target by at most maxDelta (negative counts as 0); never overshoots.
float moveTowards(float current, float target, float maxDelta);

// Shortest signed difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates along the shortest way with t clamped to [0, 1]. The result is
// not wrapped: it equals a at t = 0 and a + deltaAngle(a, b) at t = 1.
float lerpAngle(float a, float b, float t);
// moveTowards for angles, going the shortest way; returns target once reached.
float moveTowardsAngle(float current, float target, float maxDelta);

// Critically damped spring towards target reaching it in about smoothTime
// seconds. `velocity` carries state between calls. Never overshoots the target;
// deltaTime <= 0 leaves everything unchanged.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// --- Vectors --------------------------------------------------------------

// Steps towards target by at most maxDistanceDelta (negative counts as 0).
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
// Turns the direction of a towards b and interpolates the length, t clamped.
Vec3 slerp(Vec3 a, Vec3 b, float t);
// Unsigned angle in degrees, in [0, 180]; 0 if either vector is zero.
float angle(Vec3 from, Vec3 to);
// Angle in degrees, positive when turning from `from` to `to` is a positive
// rotation about `axis` (signedAngle(forward, right, up) == 90).
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
inline float distance(Vec3 a, Vec3 b) { return glm::length(b - a); }
// v without its component along normal (normal need not be unit; zero keeps v).
Vec3 projectOnPlane(Vec3 v, Vec3 normal);

}  // namespace engine
