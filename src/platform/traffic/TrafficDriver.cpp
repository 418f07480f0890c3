#include "platform/traffic/TrafficDriver.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/ArcadeDrive.h"

namespace engine {

TrafficDriver* TrafficDriver::find(const GameObject& object) { return object.getComponentInParent<TrafficDriver>(true); }

TrafficDriver* TrafficDriver::playerDriven(const World& world) {
    for (TrafficDriver* driver : world.findObjectsOfType<TrafficDriver>())
        if (driver->status == TrafficStatus::Player) return driver;
    return nullptr;
}

void TrafficDriver::fixedUpdate() {
    if (status != TrafficStatus::AI || waypoints.empty()) return;
    Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    if (!body) return;
    if (nextWaypoint_ >= int(waypoints.size())) nextWaypoint_ = 0;
    GameObject* goal = waypoints[std::size_t(nextWaypoint_)].get();
    DriveCommand command;
    command.brake = true;
    if (goal) {
        Vec3 toGoal = projectOnPlane(goal->transform().position() - body->position(), kVecUp);
        if (glm::length(toGoal) <= waypointRadius) {
            nextWaypoint_ = (nextWaypoint_ + 1) % int(waypoints.size());
            return;
        }
        command = {1.f, ArcadeDrive::steerToward(body->rotation() * kVecForward, toGoal), false};
    }
    ArcadeDrive::step(*body, command, tuning, Time::fixedDeltaTime());
}

}  // namespace engine
