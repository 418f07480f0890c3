#pragma once
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace citygame {

// What the map centres on: what the active camera follows. That is the shown object named by the "target"
// field of the main camera (engine::Camera::main()) or, failing that, of a shown, enabled camera rig
// ("PlayerCamera", then "VehicleCamera"). Without one, the point the camera looks at on the ground (or
// where it stands), moved to the player's character or car when one is within 25 m of it; without any
// camera, the shown object tagged "Player", then "Vehicle".
class FollowTarget {
public:
    struct Result {
        engine::Vec3 focus{0.f};
        engine::Handle<engine::GameObject> object;  // empty when the focus is a point
        std::string how;                            // what was followed, for the debug overlay
    };

    static Result find(engine::World& world);
};

}  // namespace citygame
