#include "app/window/KeyLegend.h"

#include <algorithm>

#include "app/window/Painter.h"

namespace citygame {

namespace {

struct Entry {
    const char* keys;
    const char* meaning;
};

constexpr Entry kEntries[] = {
    {"W A S D, arrows", "move: the Horizontal and Vertical axes"},
    {"F", "virtual key F: get in or out"},
    {"Space  C  Q  E  J  L  M", "virtual keys of the same names"},
    {"Keypad 0-9, other letters", "virtual keys (Keypad4, Y, Backspace...)"},
    {"Mouse", "Mouse X / Mouse Y; click buttons, toggles, sliders"},
    {"Esc", "the pause button, when it is shown"},
    {"Wheel, Page Up / Down", "zoom the map"},
    {"H", "this legend"},
    {"F1", "debug overlay"},
};

}  // namespace

void KeyLegend::draw(Painter& painter) {
    const engine::Vec2 size = painter.size();
    const float ui = std::max(0.5f, size.y / 720.f);
    const float line = 24 * ui, pad = 14 * ui;
    const float width = std::min(size.x - 20 * ui, 700 * ui);
    const float height = pad * 2 + line * float(std::size(kEntries) + 1);
    const ScreenRect box{(size.x - width) * 0.5f, (size.y - height) * 0.5f, width, height};
    painter.fillRect(box, {16, 20, 28, 225});
    painter.strokeRect(box, {230, 200, 80, 255}, std::max(1.f, 2 * ui));
    TextLook title;
    title.size = 17 * ui;
    title.face = FontFace::Bold;
    title.color = {230, 200, 80, 255};
    painter.text({box.x + pad, box.y + pad, box.w - 2 * pad, line}, "Keys", title);
    TextLook keys;
    keys.size = 15 * ui;
    keys.face = FontFace::Bold;
    keys.shrinkToFit = true;
    TextLook meaning = keys;
    meaning.face = FontFace::Regular;
    meaning.color = {205, 210, 220, 255};
    float y = box.y + pad + line;
    for (const Entry& e : kEntries) {
        painter.text({box.x + pad, y, box.w * 0.38f - pad, line}, e.keys, keys);
        painter.text({box.x + box.w * 0.38f, y, box.w * 0.62f - pad, line}, e.meaning, meaning);
        y += line;
    }
}

}  // namespace citygame
