#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {

// The input part of the on-foot character controller: the walk the player asks for, from the "Horizontal"
// (x) and "Vertical" (z) axes, in world space. Disabled, it asks for nothing.
class OnFootUserControl : public Component {
public:
    Vec3 move() const;
};

}  // namespace engine
