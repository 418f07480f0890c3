#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;

// The camera that follows the player on foot, from `offset` in the target's own frame.
class PlayerCamera : public Component {
public:
    Handle<GameObject> target;
    Vec3 offset{0, 2, -4};

    void lateUpdate();
};

}  // namespace engine
