/*
 * Drives a bike's body with the arcade model and rolls its visible frame into turns. Each physics
 * step measures turn rate and forward speed from the body, passes the speed to ride(), which may
 * step the body, and then lets showLean() ease the lean. The lean therefore follows the motion
 * measured before this step's drive.
 */
#include "platform/traffic/BikeDrive.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CarDriveInputs.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/vehicles/ArcadeDrive.h"

namespace engine {

namespace {
constexpr float degrees = 57.2957795f;

// The heading about the vertical, degrees.
float yawOf(Quat rotation) {
    const Vec3 forward = rotation * kVecForward;
    // Zero along +z and growing toward +x.
    return std::atan2(forward.x, forward.z) * degrees;
}
}  // namespace

float BikeDrive::balancedLean(float atSpeed, float turnRate) const {
    // At 10 m/s and 45 degrees a second this is atan(10 x 0.785 / 9.81), about 38.7 degrees.
    const float balanced = std::atan(atSpeed * (turnRate / degrees) / gravity) * degrees;
    return std::clamp(balanced, -maxLean, maxLean);
}

float BikeDrive::turnLimit(float atSpeed) const {
    // The inverse of balancedLean: a 45 degree lean at 10 m/s allows 0.981 radians, about 56
    // degrees, a second. The 89 degree cap keeps the tangent finite and the 0.1 floor avoids
    // dividing by zero at rest.
    const float fastest =
        gravity * std::tan(std::clamp(maxLean, 0.f, 89.f) / degrees) / std::max(std::abs(atSpeed), 0.1f);
    return fastest * degrees;
}

void BikeDrive::fixedUpdate() {
    Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    if (!body) return;
    const float dt = Time::fixedDeltaTime();
    if (dt <= 0) return;
    const float yaw = yawOf(body->rotation());
    // The first step has no earlier yaw to compare with, so it counts as going straight.
    const float turnRate = lastYaw_ ? deltaAngle(*lastYaw_, yaw) / dt : 0.f;
    lastYaw_ = yaw;
    const Vec3 heading = projectOnPlane(body->rotation() * kVecForward, kVecUp);
    speed = glm::length(heading) > 1e-4f ? glm::dot(body->velocity, glm::normalize(heading)) : 0.f;
    ride(*body, dt);
    showLean(turnRate, dt);
}

void BikeDrive::ride(Rigidbody& body, float dt) {
    const TrafficDriver* driver = TrafficDriver::find(gameObject());
    if (!driver || driver->status == TrafficStatus::AI) return;
    // An empty bike with a kinematic body is not braked.
    if (driver->status != TrafficStatus::Player && body.isKinematic) return;
    // A copy, so that the speed-dependent limit never changes the configured tuning.
    DriveTuning held = tuning;
    DriveCommand command;
    if (driver->status == TrafficStatus::Player) {
        command = {CarDriveInputs::accelFwd - CarDriveInputs::accelBack, CarDriveInputs::steerAmount,
                   CarDriveInputs::brake};
        // The bars turn the bike at the tuning's rate, but never tighter than the tyres hold at this speed.
        held.steerSpeed = std::min(tuning.steerSpeed, turnLimit(speed));
    } else {
        command.brake = true;
    }
    ArcadeDrive::step(body, command, held, dt);
}

void BikeDrive::showLean(float turnRate, float dt) {
    const bool stopped = std::abs(speed) < 0.5f;
    lean = moveTowards(lean, stopped ? 0.f : balancedLean(speed, turnRate), leanRate * dt);
    // A bike standing upright leaves its frame alone, so that a parked bike moves no transform.
    GameObject* leaning = frame.get();
    // shownLean_ starts empty, so the first step that has a frame sets its rotation even when the
    // lean is 0.
    if (!leaning || shownLean_ == lean) return;
    leaning->transform().setLocalRotation(eulerToQuat({0, 0, -lean}));
    shownLean_ = lean;
}

}  // namespace engine
