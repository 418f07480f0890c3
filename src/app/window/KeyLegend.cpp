/*
 * Draws a centred panel of keys and their meanings from a fixed table, whose row count sets the
 * panel's height while the window's size and HUD scale set the rest.
 */
#include "app/window/KeyLegend.h"

#include <algorithm>

#include "app/window/HudLayout.h"
#include "app/window/Painter.h"

namespace citygame {

namespace {

struct Entry {
    const char* keys;
    const char* meaning;
};

constexpr Entry kEntries[] = {
    {"W A S D, arrows", "walk; in a car or on a bike: W drives, S brakes and reverses, A and D steer"},
    {"Space", "hand-brake"},
    {"F", "get in at a car's door or on a bike (\"F: get in\"), and out or off again"},
    {"Mouse", "press buttons, flip toggles, drag sliders, type in boxes"},
    {"Esc", "pause"},
    {"Wheel, Page Up / Down", "zoom the map (the wheel scrolls the F1 overlay under it)"},
    {"H", "these keys"},
    {"F1", "what the game is doing (for developers)"},
};

}  // namespace

void KeyLegend::draw(Painter& painter) {
    const engine::Vec2 size = painter.size();
    const float ui = HudLayout::scaleFor(size);
    // Readable in the smallest windows too: the type never gets below 11 pixels.
    const float text = std::max(11.f, 15 * ui);
    const float line = text * 1.6f, pad = 14 * ui;
    // At a scale of 1 the type is 15 pixels, so the panel is 825 wide, or narrower where the
    // window leaves less than 10 pixels at each side.
    const float width = std::min(size.x - 20 * ui, text * 55);
    // The extra line is the title's: eight rows at a scale of 1 give 28 + 24 * 9 = 244 pixels.
    const float height = pad * 2 + line * float(std::size(kEntries) + 1);
    const ScreenRect box{(size.x - width) * 0.5f, (size.y - height) * 0.5f, width, height};
    painter.fillRect(box, {16, 20, 28, 225});
    painter.strokeRect(box, {230, 200, 80, 255}, std::max(1.f, 2 * ui));
    TextLook title;
    title.size = text * 17 / 15;
    title.face = FontFace::Bold;
    title.color = {230, 200, 80, 255};
    painter.text({box.x + pad, box.y + pad, box.w - 2 * pad, line}, "Keys", title);
    TextLook keys;
    keys.size = text;
    keys.face = FontFace::Bold;
    keys.shrinkToFit = true;
    // Copied after the size and shrinking are set, so both columns share them.
    TextLook meaning = keys;
    meaning.face = FontFace::Regular;
    meaning.color = {205, 210, 220, 255};
    float y = box.y + pad + line;
    for (const Entry& e : kEntries) {
        // The columns meet at 30% of the box; each gives up the padding on its outer side.
        painter.text({box.x + pad, y, box.w * 0.3f - pad, line}, e.keys, keys);
        painter.text({box.x + box.w * 0.3f, y, box.w * 0.7f - pad, line}, e.meaning, meaning);
        y += line;
    }
}

}  // namespace citygame
