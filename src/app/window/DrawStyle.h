#pragma once
#include <optional>
#include <string>

#include "app/window/Rgba.h"

namespace citygame {

// How one kind of object looks on the map.
struct DrawStyle {
    enum class Shape {
        Auto,       // the object's collider outlines, or a marker when it has none
        Footprint,  // only the collider outlines
        Marker,     // a round marker of `size` metres, whatever colliders it has
    };

    std::string kind;  // what the rule calls this kind, for the legend and the debug overlay
    Rgba color{128, 128, 128, 255};
    std::optional<Rgba> outline;
    std::string label;  // short text beside the object; "{name}" stands for the object's name
    Shape shape = Shape::Auto;
    float size = 2;         // marker diameter in metres
    int layer = 5;          // higher layers are drawn over lower ones
    bool heading = false;   // a line showing where the object faces
    bool hidden = false;    // matched, and deliberately not drawn (nor its children)
    bool occupied = false;  // drawn only while the player stands in the object's volume
    bool wonTick = false;   // a mission spot: a tick beside it once the mission it offers was won
};

}  // namespace citygame
