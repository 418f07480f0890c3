#pragma once

#include "app/ScriptCommand.h"

namespace citygame {

class RunContext;

// `steer PATH [nearest] [height METRES | aim] [within SECONDS | for SECONDS]`: plays a person at the keys
// who heads for an object (docs/scenario-scripts.md).
// Each frame it looks at what the player controls and sets the same inputs the window sets for the keys: on
// foot the "Horizontal" and "Vertical" axes toward the target; at the wheel of a car the keys W, A, S, D and
// their axes, turning the car toward it; at the helicopter's controls Space (climb), C (descend) and the same
// keys: climbing to a safe height, flying at the target and landing on it; with `height`, flying to the point
// above or below the target at that height (through a ring); with `aim`, coming to the target's height at the
// firing distance and turning to face it. It moves nothing itself. It ends once the player is within reach of
// the target (or the target was taken: it hid itself or went), letting go of every input; not reached in time,
// the run fails naming the target and how far off the player was.
class Steering {
public:
    static constexpr double defaultSeconds = 30;
    static constexpr float onFootReach = 0.75f;  // metres, on the ground plane
    static constexpr float carReach = 2.5f;
    static constexpr float helicopterReach = 8;   // and landed
    static constexpr float pointReach = 3;        // to a point in the air, on the ground plane
    static constexpr float heightReach = 2.5f;    // up or down, in the air
    static constexpr float firingDistance = 120;  // aiming, on the ground plane
    static constexpr float firingDistanceReach = 15;
    static constexpr float aimedWithin = 0.035f;  // radians, about 2 degrees

    static void steer(RunContext& context, const ScriptCommand& command);
};

}  // namespace citygame
