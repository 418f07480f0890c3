/*
 * Turns the scene's widget tree into a flat list of rectangles with their look, ready to draw and
 * to hit-test. gather clears the list, walks down from the root objects with visit, then appends
 * the immediate-mode labels. Parents are added before their children, so drawing the list forwards
 * and searching it backwards agree on what lies on top. One Walk travels through the whole
 * recursion and carries the output list, the scale and the next free row of the fallback column.
 */
#include "app/window/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "app/window/WorldText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetRect.h"

namespace citygame {

namespace {

// Clamps before scaling, as a channel outside 0 to 1 would not fit a byte. 0.5 becomes 127.5 and
// rounds to 128.
Rgba toRgba(engine::Vec4 c) {
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
}

// Treats a disabled component like an absent one, so callers test a single pointer.
template <class T>
T* shownComponent(const engine::GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The comparison is exact: an anchor fraction other than 0 or 1 counts as centred.
Align alignOf(float fraction) { return fraction == 0 ? Align::Start : fraction == 1 ? Align::End : Align::Centre; }

// The rectangle moved (and, when it is bigger, shrunk) so that it lies inside `outer`.
ScreenRect keptInside(ScreenRect r, const ScreenRect& outer) {
    // The size shrinks before the position is clamped, since a larger rectangle would put clamp's
    // upper bound below its lower one. With an outer width of 640 from 0, a 100 wide rectangle at
    // x 700 moves to 540.
    r.w = std::min(r.w, outer.w);
    r.h = std::min(r.h, outer.h);
    r.x = std::clamp(r.x, outer.x, outer.x + outer.w - r.w);
    r.y = std::clamp(r.y, outer.y, outer.y + outer.h - r.h);
    return r;
}

}  // namespace

struct HudLayout::Walk {
    std::vector<HudWidget>& out;
    float scale;
    // Shared by all roots, so unplaced widgets from separate trees don't cover each other.
    float nextRow;  // the column for widgets that say nowhere where they go
};

void HudLayout::visit(Walk& walk, engine::GameObject& object, const ScreenRect& parent, bool insideWidget) {
    // Returning here skips the children too; a disabled component further down hides just itself.
    if (!object.activeSelf() || WorldText::of(object)) return;
    const auto* place = object.getComponent<engine::WidgetRect>();
    auto* image = shownComponent<engine::Image>(object);
    auto* text = shownComponent<engine::Text>(object);
    auto* button = shownComponent<engine::Button>(object);
    auto* toggle = shownComponent<engine::Toggle>(object);
    auto* slider = shownComponent<engine::Slider>(object);
    auto* input = shownComponent<engine::TextInput>(object);
    const bool isWidget = image || text || button || toggle || slider || input;

    ScreenRect rect = parent;
    const bool placed = place && place->enabled();
    if (placed) {
        engine::Vec2 position, extent;
        place->place({parent.x, parent.y}, {parent.w, parent.h}, walk.scale, position, extent);
        rect = keptInside({position.x, position.y, extent.x, extent.y}, parent);
    } else if (isWidget && !insideWidget) {
        // At scale 1 in an area starting at 0 the rows begin at y 8, 48, 88 and are 36 high, which
        // leaves a gap of 4.
        rect = {parent.x + 8 * walk.scale, walk.nextRow, 320 * walk.scale, 36 * walk.scale};
        walk.nextRow += 40 * walk.scale;
    }

    // The reference points into the output vector and is valid until the next add, so finish one
    // widget before adding another.
    auto add = [&](HudWidget::Kind kind) -> HudWidget& {
        HudWidget& w = walk.out.emplace_back();
        w.kind = kind;
        w.rect = rect;
        w.object = &object;
        w.fontSize = 24 * walk.scale;
        return w;
    };
    if (image) {
        HudWidget& w = add(HudWidget::Kind::Image);
        w.color = toRgba(image->color);
        // A partly filled image narrows its own entry alone; rect keeps the full width for the
        // other components and the children. A fill of 0.25 on 200 pixels draws 50.
        w.rect.w *= std::clamp(image->fillAmount, 0.f, 1.f);
        w.text = image->sprite;
    }
    // Comes after the image so that the button is drawn over it, and takes over its colour for
    // shading.
    if (button) {
        HudWidget& w = add(HudWidget::Kind::Button);
        w.interactable = button->interactable;
        w.hasBackground = image != nullptr;
        if (image) w.color = toRgba(image->color);
    }
    ScreenRect inner = rect;
    if (toggle) {
        HudWidget& w = add(HudWidget::Kind::Toggle);
        w.interactable = toggle->interactable;
        w.on = toggle->isOn;
        // The caption sits beside the box.
        const float side = std::min(rect.h, 28 * walk.scale) + 6 * walk.scale;
        // At scale 1 a row 320 x 36 has a box of 28 plus a gap of 6, so the caption starts 34 in
        // and is 286 wide. HudView::drawToggle computes the same box side and has to stay in step.
        inner = {rect.x + side, rect.y, std::max(0.f, rect.w - side), rect.h};
    }
    if (slider) {
        HudWidget& w = add(HudWidget::Kind::Slider);
        w.interactable = slider->interactable;
        w.minValue = slider->minValue;
        w.maxValue = slider->maxValue;
        w.value = slider->value;
    }
    if (input) {
        HudWidget& w = add(HudWidget::Kind::TextInput);
        w.interactable = input->interactable;
        w.text = input->text;
    }
    if (text) {
        HudWidget& w = add(HudWidget::Kind::Text);
        w.text = text->text;
        w.color = toRgba(text->color);
        w.fontSize = float(text->fontSize) * walk.scale;
        w.wrap = true;
        if (placed) w.align = alignOf(engine::WidgetRect::anchorPoint(place->anchor).x);
        if (toggle) w.rect = inner;
    }
    // A plain grouping object without a WidgetRect leaves this false, so widgets below it still
    // get rows of the column.
    const bool inside = insideWidget || isWidget || (place && place->enabled());
    for (engine::Transform* child : object.transform().children()) {
        // A child with its own WidgetRect is laid out against the whole toggle; one without it is
        // taken as the caption and gets the space beside the box.
        const bool childPlaced = child->gameObject().getComponent<engine::WidgetRect>() != nullptr;
        visit(walk, child->gameObject(), toggle && !childPlaced ? inner : rect, inside);
    }
}

float HudLayout::scaleFor(engine::Vec2 screen) {
    const float byHeight = screen.y / engine::WidgetRect::kReferenceHeight;
    // The width limit is half of a 16:9 width, so width decides once the window is narrower than
    // 8:9.
    const float byWidth = screen.x / (engine::WidgetRect::kReferenceHeight * 16.f / 9.f * 0.5f);
    // Windows smaller than the smallest one the HUD is laid out for (640 x 360) shrink the floor with them.
    const float small = std::min({1.f, screen.x / 640.f, screen.y / 360.f});
    // With a reference height of 720, a 640 x 360 window gives 0.5 by height and is raised to 0.6;
    // at 320 x 180 the floor itself halves to 0.3.
    return std::max(kMinimumScale * small, std::min(byHeight, byWidth));
}

void HudLayout::gather(engine::World& world, engine::Vec2 screen, std::vector<HudWidget>& out) {
    gather(world, ScreenRect{0, 0, screen.x, screen.y}, scaleFor(screen), out);
}

void HudLayout::gather(engine::World& world, const ScreenRect& area, float scale, std::vector<HudWidget>& out) {
    out.clear();
    Walk walk{out, scale, area.y + 8 * scale};
    for (engine::GameObject* root : world.rootObjects()) visit(walk, *root, area, false);

    // Immediate-mode labels are laid out for the engine's screen size; they are stretched to the HUD's area.
    const engine::GuiSystem* gui = world.findService<engine::GuiSystem>();
    if (!gui) return;
    // The lower bound of 1 avoids a division by zero when the engine's screen has no size.
    const float sx = area.w / float(std::max(1, engine::Screen::width()));
    const float sy = area.h / float(std::max(1, engine::Screen::height()));
    for (const engine::GuiLabel& label : gui->labels()) {
        HudWidget& w = out.emplace_back();
        w.kind = HudWidget::Kind::Label;
        w.rect = {area.x + label.rect.x * sx, area.y + label.rect.y * sy, label.rect.width * sx,
                  label.rect.height * sy};
        w.text = label.text;
        w.color = toRgba(label.style.color);
        const engine::Vec2 pin = engine::WidgetRect::anchorPoint(label.style.anchor);
        // Never smaller than the HUD's own type (in a small window the scale's floor keeps that larger than the
        // window's height alone would): such a label grows about its anchor.
        const float grow = std::max(1.f, scale * engine::WidgetRect::kReferenceHeight / std::max(1.f, area.h));
        // With a reference height of 720, an area 360 high at scale 0.6 has grow 1.2. A size 20
        // label made for a 720 high screen becomes 20 * 0.5 * 1.2 = 12, the same as 20 at the
        // HUD's scale.
        w.fontSize = float(label.style.fontSize) * sy * grow;
        const ScreenRect& r = w.rect;
        // The anchor point stays put while the label grows: with pin.x 1 the left edge moves out
        // by the added width and the right edge stays. Then the result is pulled back into the
        // area.
        w.rect =
            keptInside({r.x - r.w * (grow - 1) * pin.x, r.y - r.h * (grow - 1) * pin.y, r.w * grow, r.h * grow}, area);
        w.align = alignOf(pin.x);
        w.verticalAlign = alignOf(pin.y);
    }
}

}  // namespace citygame
