/*
 * Chooses a drive command for the physics step from the mode and the target's position, then hands
 * it to ArcadeDrive, which moves the body.
 */
#include "platform/vehicles/VehicleChaseAI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/ArcadeDrive.h"

namespace engine {

void VehicleChaseAI::fixedUpdate() {
    Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    if (!body) return;
    DriveCommand command;
    // Braking is the default, so idling, a lost target and arrival all end in a stop.
    command.brake = true;
    GameObject* target = chaseTarget.get();
    if (mode == ChaseMode::Chase && target) {
        Vec3 toTarget = target->transform().position() - body->position();
        // Height is ignored, so a target straight overhead counts as reached.
        if (glm::length(projectOnPlane(toTarget, kVecUp)) > stopDistance) {
            command = {1.f, ArcadeDrive::steerToward(body->rotation() * kVecForward, toTarget), false};
        }
    }
    ArcadeDrive::step(*body, command, tuning, Time::fixedDeltaTime());
}

}  // namespace engine
