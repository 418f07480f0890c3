#pragma once

#include "app/ScriptCommand.h"

namespace citygame {

class RunContext;

// `steer PATH [within SECONDS]`: plays a person at the keys who heads for an object. Each frame it looks at
// what the player controls and sets the same inputs the window sets for the keys: on foot the "Horizontal"
// and "Vertical" axes toward the target; at the wheel of a car the keys W, A, S, D and their axes, turning
// the car toward it; at the helicopter's controls Space (climb), C (descend) and the same keys, climbing to a
// safe height, flying at the target and landing on it. It moves nothing itself. It ends once the player is within reach
// of the target (or the target was taken: it hid itself or went), letting go of every input; not reached in time, the
// run fails naming the target and how far off the player was.
class Steering {
public:
    static constexpr double defaultSeconds = 30;
    static constexpr float onFootReach = 0.75f;  // metres, on the ground plane
    static constexpr float carReach = 2.5f;
    static constexpr float helicopterReach = 8;  // and landed

    static void steer(RunContext& context, const ScriptCommand& command);
};

}  // namespace citygame
