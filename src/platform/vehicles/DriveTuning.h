#pragma once

namespace engine {

// How a vehicle of the arcade drive model handles; set per vehicle in the scene.
struct DriveTuning {
    float maxSpeed = 30;           // m/s forward
    float reverseSpeed = 8;        // m/s backward
    float acceleration = 10;       // m/s² at full throttle
    float brakeDeceleration = 25;  // m/s² while braking (or throttling against the motion)
    float coastDeceleration = 3;   // m/s² with no throttle
    float steerSpeed = 70;         // degrees a second at full lock
    float fullSteerSpeed = 5;      // m/s from which the full steering rate applies
};

}  // namespace engine
