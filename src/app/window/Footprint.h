#pragma once
#include <array>

#include "platform/core/MathUtil.h"

namespace citygame {

// The outline of one collider seen from above, in world coordinates.
struct Footprint {
    enum class Kind { Quad, Circle };
    Kind kind = Kind::Quad;
    std::array<engine::Vec3, 4> corners{};  // Quad: around the box's horizontal cross-section
    engine::Vec3 centre{0.f};
    float radius = 0;  // Circle
    float top = 0;     // highest point, metres
    bool trigger = false;
};

}  // namespace citygame
