#include "app/window/HudLayout.h"

#include <algorithm>
#include <cmath>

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

Rgba toRgba(engine::Vec4 c) {
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
}

template <class T>
T* shownComponent(const engine::GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

Align alignOf(float fraction) { return fraction == 0 ? Align::Start : fraction == 1 ? Align::End : Align::Centre; }

}  // namespace

struct HudLayout::Walk {
    std::vector<HudWidget>& out;
    float scale;
    float nextRow;  // the column for widgets that say nowhere where they go
};

void HudLayout::visit(Walk& walk, engine::GameObject& object, const ScreenRect& parent, bool insideWidget) {
    if (!object.activeSelf()) return;
    const auto* place = object.getComponent<engine::WidgetRect>();
    auto* image = shownComponent<engine::Image>(object);
    auto* text = shownComponent<engine::Text>(object);
    auto* button = shownComponent<engine::Button>(object);
    auto* toggle = shownComponent<engine::Toggle>(object);
    auto* slider = shownComponent<engine::Slider>(object);
    auto* input = shownComponent<engine::TextInput>(object);
    const bool isWidget = image || text || button || toggle || slider || input;

    ScreenRect rect = parent;
    if (place && place->enabled()) {
        engine::Vec2 position, extent;
        place->place({parent.x, parent.y}, {parent.w, parent.h}, walk.scale, position, extent);
        rect = {position.x, position.y, extent.x, extent.y};
    } else if (isWidget && !insideWidget) {
        rect = {8 * walk.scale, walk.nextRow, 320 * walk.scale, 36 * walk.scale};
        walk.nextRow += 40 * walk.scale;
    }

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
        w.rect.w *= std::clamp(image->fillAmount, 0.f, 1.f);
        w.text = image->sprite;
    }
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
        if (toggle) w.rect = inner;
    }
    const bool inside = insideWidget || isWidget || (place && place->enabled());
    for (engine::Transform* child : object.transform().children()) {
        const bool childPlaced = child->gameObject().getComponent<engine::WidgetRect>() != nullptr;
        visit(walk, child->gameObject(), toggle && !childPlaced ? inner : rect, inside);
    }
}

void HudLayout::gather(engine::World& world, engine::Vec2 screen, std::vector<HudWidget>& out) {
    out.clear();
    const float scale = screen.y / engine::WidgetRect::kReferenceHeight;
    Walk walk{out, scale, 8 * scale};
    const ScreenRect whole{0, 0, screen.x, screen.y};
    for (engine::GameObject* root : world.rootObjects()) visit(walk, *root, whole, false);

    // Immediate-mode labels are laid out for the engine's screen size; they are stretched to the window's.
    const engine::GuiSystem* gui = world.findService<engine::GuiSystem>();
    if (!gui) return;
    const float sx = screen.x / float(std::max(1, engine::Screen::width()));
    const float sy = screen.y / float(std::max(1, engine::Screen::height()));
    for (const engine::GuiLabel& label : gui->labels()) {
        HudWidget& w = out.emplace_back();
        w.kind = HudWidget::Kind::Label;
        w.rect = {label.rect.x * sx, label.rect.y * sy, label.rect.width * sx, label.rect.height * sy};
        w.text = label.text;
        w.color = toRgba(label.style.color);
        w.fontSize = float(label.style.fontSize) * sy;
        const engine::Vec2 pin = engine::WidgetRect::anchorPoint(label.style.anchor);
        w.align = alignOf(pin.x);
        w.verticalAlign = alignOf(pin.y);
    }
}

}  // namespace citygame
