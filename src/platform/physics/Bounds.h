/*
 * Stores a box as its two corners and derives the rest from them; the tests count on min being no
 * greater than max on each axis.
 */
#pragma once
#include "platform/core/MathUtil.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // Boxes that only touch count as intersecting, such as 0 to 1 and 1 to 2 in x.
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    Bounds expanded(float amount) const { return {min - Vec3(amount), max + Vec3(amount)}; }
    Bounds translated(Vec3 d) const { return {min + d, max + d}; }
};

}  // namespace engine
