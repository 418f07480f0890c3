/*
 * Turns one object's renderers and colliders into flat outlines seen from above, each with the
 * height of its top. Boxes become four corners, while round shapes become a circle or a rectangle
 * depending on how far they stretch across the ground. Results are appended to the caller's list,
 * so one list can gather several objects.
 */
#include "app/window/ColliderShapes.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/render/Renderer.h"

namespace citygame {

using engine::Vec3;

namespace {

// A renderer draws the unit box its object's transform scales, turns and places (a road's surface, a lawn).
Footprint rendererFootprint(const engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    // The unit box reaches 0.5 to each side of its centre, so a scale of 10 gives a half size of
    // 5.
    const Vec3 half = t.lossyScale() * 0.5f;
    const Vec3 x = t.right() * half.x;
    const Vec3 z = t.forward() * half.z;
    const Vec3 c = t.position();
    Footprint f;
    f.centre = c;
    // A mirrored object has a negative scale; the absolute value keeps the top above the centre.
    f.top = c.y + std::abs(half.y);
    // The corners follow the outline round, so joining neighbours never crosses the shape.
    f.corners = {c - x - z, c + x - z, c + x + z, c - x + z};
    return f;
}

}  // namespace

void ColliderShapes::collect(const engine::GameObject& object, std::vector<Footprint>& out) {
    for (const auto& component : object.components()) {
        if (auto* renderer = dynamic_cast<const engine::Renderer*>(component.get())) {
            if (renderer->enabled()) out.push_back(rendererFootprint(object));
            continue;
        }
        auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (!collider || !collider->enabled()) continue;
        const engine::ShapeGeometry shape = collider->worldGeometry();
        Footprint f;
        f.trigger = collider->isTrigger();
        f.centre = shape.center;
        f.top = shape.bounds().max.y;
        if (shape.kind == engine::ShapeGeometry::Kind::Box) {
            const Vec3 x = shape.axes[0] * shape.halfExtents.x;
            const Vec3 z = shape.axes[2] * shape.halfExtents.z;
            f.corners = {shape.center - x - z, shape.center + x - z, shape.center + x + z, shape.center - x + z};
        } else {
            const Vec3 along{shape.halfSegment.x, 0, shape.halfSegment.z};
            const float length = std::sqrt(along.x * along.x + along.z * along.z);
            // Only the ground part of the segment counts, so an upright capsule has length 0 and
            // becomes a circle. With radius 0.5 the limit is 0.125.
            if (length < shape.radius * 0.25f) {
                f.kind = Footprint::Kind::Circle;
                f.radius = shape.radius;
            } else {
                // A lying capsule: the rectangle that holds it.
                const Vec3 unit = along / length;
                // The rounded ends add one radius each way: length 1 and radius 0.5 give a
                // rectangle 3 long and 1 wide.
                const Vec3 reach = unit * (length + shape.radius);
                const Vec3 side = Vec3(-unit.z, 0, unit.x) * shape.radius;
                f.corners = {shape.center - reach - side, shape.center + reach - side, shape.center + reach + side,
                             shape.center - reach + side};
            }
        }
        out.push_back(f);
    }
}

}  // namespace citygame
