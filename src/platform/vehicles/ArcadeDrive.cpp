/*
 * Advances a vehicle by reading its speed along the flat heading, changing that speed from
 * throttle and brake, and rebuilding the velocity along the turned heading. Sideways motion
 * disappears because it is not carried into the rebuilt velocity. No state is kept here between
 * steps; the speed comes back from the body's velocity.
 */
#include "platform/vehicles/ArcadeDrive.h"

#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
Vec3 flatForward(Quat rotation) {
    Vec3 f = projectOnPlane(rotation * kVecForward, kVecUp);
    float length = glm::length(f);
    return length > 1e-4f ? f / length : kVecForward;
}
}  // namespace

float ArcadeDrive::steerToward(Vec3 forward, Vec3 toTarget) {
    Vec3 flat = projectOnPlane(toTarget, kVecUp);
    if (glm::length(flat) < 1e-4f) return 0;
    // A target 22.5 degrees off gives half lock, 0.5; beyond 45 degrees the result is clamped.
    return std::clamp(signedAngle(projectOnPlane(forward, kVecUp), flat, kVecUp) / 45.f, -1.f, 1.f);
}

void ArcadeDrive::step(Rigidbody& body, const DriveCommand& command, const DriveTuning& tuning, float dt) {
    if (dt <= 0) return;
    const Quat rotation = body.rotation();
    const Vec3 forward = flatForward(rotation);
    float speed = glm::dot(body.velocity, forward);
    const float throttle = std::clamp(command.throttle, -1.f, 1.f);

    const bool against = (throttle > 0 && speed < 0) || (throttle < 0 && speed > 0);
    // moveTowards stops at zero, so braking cannot reverse the vehicle; opposing throttle first
    // brakes, then drives the other way from standstill.
    if (command.brake || against) speed = moveTowards(speed, 0.f, tuning.brakeDeceleration * dt);
    else if (throttle != 0) speed += throttle * tuning.acceleration * dt;
    else speed = moveTowards(speed, 0.f, tuning.coastDeceleration * dt);
    speed = std::clamp(speed, -tuning.reverseSpeed, tuning.maxSpeed);

    const float grip = tuning.fullSteerSpeed > 0 ? clamp01(std::abs(speed) / tuning.fullSteerSpeed) : 1.f;
    // Reversing flips the yaw, as with real steered wheels.
    const float yaw = std::clamp(command.steer, -1.f, 1.f) * tuning.steerSpeed * grip * (speed < 0 ? -1.f : 1.f) * dt;
    const Quat turned = eulerToQuat({0, yaw, 0}) * rotation;

    // The vertical speed is kept so that falling and jumping continue.
    const Vec3 velocity = flatForward(turned) * speed + kVecUp * body.velocity.y;
    if (body.isKinematic) {
        body.movePosition(body.position() + velocity * dt);
    } else {
        body.velocity = velocity;
    }
    if (yaw != 0) body.moveRotation(turned);
}

}  // namespace engine
