#pragma once

namespace engine {

// The driving inputs that the car and bike drive components read. The game's hub writes them through its
// own statics, which are these same variables.
class CarDriveInputs {
public:
    CarDriveInputs() = delete;

    static float accelFwd;     // forward throttle, 0..1
    static float accelBack;    // reverse throttle, 0..1
    static float steerAmount;  // -1 (left) .. 1 (right)
    static bool brake;         // hand-brake held
    static bool shift;         // gear-shift held

    static void reset();
};

}  // namespace engine
