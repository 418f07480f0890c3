#pragma once
#include <vector>

#include "app/window/HudWidget.h"

namespace citygame {

class HudPointer;
class Painter;
class SpriteCache;

// Draws the HUD's widgets in order (parents before their children), with the pointer's hover, press and
// text editing shown on the widget concerned.
class HudView {
public:
    // Images with a sprite are drawn as their picture when `sprites` has it, else in their colour.
    static void draw(Painter& painter, const std::vector<HudWidget>& widgets, const HudPointer* pointer,
                     SpriteCache* sprites = nullptr);

private:
    static void drawButton(Painter& painter, const HudWidget& w, bool hover, bool pressed, float ui);
    static void drawToggle(Painter& painter, const HudWidget& w, bool hover, float ui);
    static void drawSlider(Painter& painter, const HudWidget& w, bool hover, float ui);
    static void drawTextInput(Painter& painter, const HudWidget& w, bool editing, const std::string& edit, float ui);
};

}  // namespace citygame
