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
// its nearest parent widget's rectangle (or the HUD's area of the window) and kept inside it, shrunk if it
// is bigger; a text placed by its own rectangle leans toward the side it is anchored at (the balance at the
// top right ends at the right). One without a WidgetRect takes its parent widget's whole rectangle (a
// button's caption), or, at the top of the tree, the next free row of a column at the left, so no widget
// goes unseen. Hidden objects and disabled components show nothing. Immediate-mode labels of the frame come
// last.
class HudLayout {
public:
    // The HUD's scale in a window of that size: 1 at 1280 x 720, following the height, and the width on
    // windows narrower than 16:9 allows, but never below kMinimumScale from 640 x 360 up, so that text
    // stays readable.
    static float scaleFor(engine::Vec2 screen);
    static constexpr float kMinimumScale = 0.6f;

    static void gather(engine::World& world, engine::Vec2 screen, std::vector<HudWidget>& out);
    // The same within part of the window (the window's status line keeps the bottom strip for itself).
    static void gather(engine::World& world, const ScreenRect& area, float scale, std::vector<HudWidget>& out);

private:
    struct Walk;
    static void visit(Walk& walk, engine::GameObject& object, const ScreenRect& parent, bool insideWidget);
};

}  // namespace citygame
