#pragma once
#include <vector>

#include "app/window/HudWidget.h"
#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace citygame {

// Where each shown widget of the scene goes this frame. A widget object with a WidgetRect is placed in
// its nearest parent widget's rectangle (or the screen's); one without takes its parent widget's whole
// rectangle (a button's caption), or, at the top of the tree, the next free row of a column at the left,
// so no widget goes unseen. Hidden objects and disabled components show nothing. Immediate-mode labels
// of the frame come last.
class HudLayout {
public:
    static void gather(engine::World& world, engine::Vec2 screen, std::vector<HudWidget>& out);

private:
    struct Walk;
    static void visit(Walk& walk, engine::GameObject& object, const ScreenRect& parent, bool insideWidget);
};

}  // namespace citygame
