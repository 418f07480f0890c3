#pragma once
#include <string>
#include <vector>

#include "app/window/ScreenRect.h"
#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace citygame {

class Painter;

// F1: frame times, what the map follows, the objects under the mouse with the fields of each of their
// components (read through the component registry), and the mission manager's state.
class DebugOverlay {
public:
    struct Frame {
        double drawMilliseconds = 0;
        double frameMilliseconds = 0;
        std::string following;
        engine::Vec3 pointerWorld{0.f};
        std::vector<engine::GameObject*> underPointer;  // topmost first
    };

    // Draws the overlay in the area's width from its top, as many lines as fit, from line `scroll` on (kept
    // within the lines there are); returns where it drew.
    static ScreenRect draw(Painter& painter, engine::World& world, const Frame& frame, const ScreenRect& area,
                           int& scroll);
    // The lines the overlay shows for one object: its path and tag, then "Type.field = value" lines.
    static std::vector<std::string> describeObject(const engine::GameObject& object, std::size_t maxLines);
    // The mission manager's fields, or one line saying there is none.
    static std::vector<std::string> missionState(engine::World& world);
};

}  // namespace citygame
