#pragma once
#include "platform/core/MathUtil.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

class Rigidbody;

// What the driver asks for in one physics step.
struct DriveCommand {
    float throttle = 0;  // -1 (full reverse) .. 1 (full forward)
    float steer = 0;     // -1 (left) .. 1 (right)
    bool brake = false;
};

// The simple driving model shared by player cars and bikes, traffic and chasing vehicles: speed along the
// vehicle's flat forward direction follows throttle and brake, sideways sliding is removed (full grip), and
// the vehicle turns about the vertical with steering, in proportion to its speed up to fullSteerSpeed.
class ArcadeDrive {
public:
    static void step(Rigidbody& body, const DriveCommand& command, const DriveTuning& tuning, float dt);
    // The steering (-1..1) that turns `forward` toward `toTarget` about the vertical, full lock from 45 degrees.
    static float steerToward(Vec3 forward, Vec3 toTarget);
};

}  // namespace engine
