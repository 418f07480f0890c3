#pragma once
#include "platform/core/Component.h"

namespace engine {

// The character part of the on-foot character controller: each frame it walks its object over the ground
// (keeping its height) by what the input part on the same object asks, at `moveSpeed`, and turns it to face
// the way it walks at `turnSpeed` degrees per second. Disabled, it leaves the object alone.
class OnFootCharacter : public Component {
public:
    float moveSpeed = 4;
    float turnSpeed = 540;

    void update();
};

}  // namespace engine
