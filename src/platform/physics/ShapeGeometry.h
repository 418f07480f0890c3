#pragma once
#include <cstdint>

#include "platform/core/MathUtil.h"
#include "platform/physics/Bounds.h"

namespace engine {

// A collision shape placed in the world. Spheres are capsules whose segment has no length.
struct ShapeGeometry {
    enum class Kind : std::uint8_t { Box, Capsule };

    Kind kind = Kind::Box;
    Vec3 center{0.f};
    glm::mat3 axes{1.f};    // box only: columns are the world directions of the box's x, y and z
    Vec3 halfExtents{0.f};  // box only
    Vec3 halfSegment{0.f};  // capsule: its segment runs from center - halfSegment to center + halfSegment
    float radius = 0.f;     // capsule only

    bool operator==(const ShapeGeometry&) const = default;

    static ShapeGeometry box(Vec3 center, Quat rotation, Vec3 halfExtents) {
        return box(center, glm::mat3_cast(rotation), halfExtents);
    }
    static ShapeGeometry box(Vec3 center, const glm::mat3& axes, Vec3 halfExtents) {
        ShapeGeometry g;
        g.kind = Kind::Box;
        g.center = center;
        g.axes = axes;
        g.halfExtents = glm::abs(halfExtents);
        return g;
    }
    static ShapeGeometry capsule(Vec3 from, Vec3 to, float radius) {
        ShapeGeometry g;
        g.kind = Kind::Capsule;
        g.center = (from + to) * 0.5f;
        g.halfSegment = (to - from) * 0.5f;
        g.radius = radius < 0.f ? -radius : radius;
        return g;
    }
    static ShapeGeometry sphere(Vec3 center, float radius) { return capsule(center, center, radius); }

    Bounds bounds() const {
        const Vec3 e = extents();
        return {center - e, center + e};
    }
    Vec3 extents() const;          // half the size of bounds()
    float boundingRadius() const;  // of a ball around the centre that holds the shape
    float innerRadius() const;     // of a ball around the centre that the shape holds
    bool contains(Vec3 point) const;
};

// How two shapes touch. Moving the first shape by normal * depth separates them; a negative depth is the
// gap between shapes that are apart but within the margin asked for. One point stands for the contact.
struct ShapeContact {
    Vec3 normal{0.f, 1.f, 0.f};
    float depth = 0.f;
    Vec3 point{0.f};
};

// True when the shapes overlap or are less than margin apart. Between boxes the separating axis of least
// overlap is taken, except that a vertical axis wins over a sideways one that is at most
// kPreferVerticalSlack shallower: a body sliding across the seam of two ground pieces is lifted, not stopped.
bool findContact(const ShapeGeometry& a, const ShapeGeometry& b, float margin, ShapeContact& out);
// The same for shapes whose bounding balls (boundingRadius) are known to be within margin of each other.
bool findContactNear(const ShapeGeometry& a, const ShapeGeometry& b, float margin, ShapeContact& out);
inline constexpr float kPreferVerticalSlack = 0.05f;
// True when the shapes share some volume: what findContact with no margin tells by a contact of positive depth,
// found without working out the contact (between boxes it stops at the first axis that separates them).
bool shapesOverlap(const ShapeGeometry& a, const ShapeGeometry& b);

// First hit of a ray (direction of unit length) within maxDistance. A shape holding the origin is not hit.
bool raycastShape(const ShapeGeometry& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                  Vec3& normal);

}  // namespace engine
