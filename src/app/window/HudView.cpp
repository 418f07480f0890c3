/*
 * Paints the gathered widget list from front to back of the vector, so later entries cover earlier
 * ones. draw works out the scale and the hovered widget once and passes each entry to the code for
 * its kind. The pointer's state is read and not changed, and both the pointer and the sprite cache
 * may be null, for a picture without interaction or with plain colours. Line widths and other
 * small details have pixel minimums so that they stay visible at small scales.
 */
#include "app/window/HudView.h"

#include <algorithm>

#include "app/window/HudLayout.h"
#include "app/window/HudPointer.h"
#include "app/window/Painter.h"
#include "app/window/SpriteCache.h"

namespace citygame {

namespace {

const Rgba kButton{44, 104, 200, 235};
const Rgba kDisabled{110, 110, 118, 220};
const Rgba kRim{12, 16, 24, 230};
const Rgba kAccent{250, 200, 60, 255};

}  // namespace

// Disabled wins over pressed, and pressed over hover. A held button stays dark after the pointer
// leaves it, since isPressed compares the object and not the position.
void HudView::drawButton(Painter& painter, const HudWidget& w, bool hover, bool pressed, float ui) {
    Rgba base = w.hasBackground ? w.color : kButton;
    if (!w.interactable) base = kDisabled;
    else if (pressed) base = base.shade(-0.3f);
    else if (hover) base = base.shade(0.2f);
    // The image on the same object was drawn already; a button over it only shades it when hovered.
    if (!w.hasBackground || hover || pressed || !w.interactable) painter.fillRect(w.rect, base);
    painter.strokeRect(w.rect, hover && w.interactable ? kAccent : kRim, std::max(1.f, 2 * ui));
}

void HudView::drawToggle(Painter& painter, const HudWidget& w, bool hover, float ui) {
    // Must match the side used in HudLayout::visit, which places the caption right after the box.
    // In a row 36 high at scale 1 the box is 28 and sits 4 down.
    const float side = std::min(w.rect.h, 28 * ui);
    const ScreenRect box{w.rect.x, w.rect.y + (w.rect.h - side) * 0.5f, side, side};
    painter.fillRect(box, {245, 245, 245, 240});
    painter.strokeRect(box, hover && w.interactable ? kAccent : kRim, std::max(1.f, 2 * ui));
    if (w.on) {
        // The tick is two strokes through three points given as fractions of the box: a short one
        // down to b and a long one up to c.
        const engine::Vec2 a{box.x + side * 0.2f, box.y + side * 0.55f}, b{box.x + side * 0.42f, box.y + side * 0.78f},
            c{box.x + side * 0.82f, box.y + side * 0.25f};
        painter.line(a, b, {30, 140, 60, 255}, std::max(2.f, 3.5f * ui));
        painter.line(b, c, {30, 140, 60, 255}, std::max(2.f, 3.5f * ui));
    }
}

void HudView::drawSlider(Painter& painter, const HudWidget& w, bool hover, float ui) {
    const float range = w.maxValue - w.minValue;
    // Inverse of HudPointer::sliderValueAt, so the knob follows the pointer. Value 2.5 of 0 to 10
    // on 200 pixels puts it 50 in; equal limits put it at the left instead of dividing by zero.
    const float t = range != 0 ? std::clamp((w.value - w.minValue) / range, 0.f, 1.f) : 0.f;
    const float trackHeight = std::max(3.f, 6 * ui);
    const float y = w.rect.y + (w.rect.h - trackHeight) * 0.5f;
    painter.fillRect({w.rect.x, y, w.rect.w, trackHeight}, {30, 34, 44, 230});
    painter.fillRect({w.rect.x, y, w.rect.w * t, trackHeight}, w.interactable ? kButton.shade(0.15f) : kDisabled);
    // Limited by both row height and scale: 36 high at scale 1 gives min(16.2, 11) = 11, and it
    // doesn't go below 4.
    const float radius = std::max(4.f, std::min(w.rect.h * 0.45f, 11 * ui));
    const engine::Vec2 knob{w.rect.x + w.rect.w * t, w.rect.y + w.rect.h * 0.5f};
    painter.fillCircle(knob, radius, hover && w.interactable ? kAccent : Rgba{235, 235, 240, 255});
    painter.strokeCircle(knob, radius, kRim, std::max(1.f, 1.5f * ui));
}

void HudView::drawTextInput(Painter& painter, const HudWidget& w, bool editing, const std::string& edit, float ui) {
    painter.fillRect(w.rect, {250, 250, 250, 240});
    painter.strokeRect(w.rect, editing ? kAccent : kRim, std::max(1.f, 2 * ui));
    TextLook look;
    look.size = w.fontSize;
    look.color = {20, 20, 24, 255};
    look.vertical = Align::Centre;
    look.shrinkToFit = true;
    const ScreenRect inner = w.rect.inset(6 * ui);
    // The bar stands for the caret and sits at the end because HudPointer adds and removes
    // characters there. The widget's own text stays the old one until the edit is committed.
    const std::string shown = editing ? edit + "|" : w.text;
    painter.text(inner, shown, look);
}

void HudView::draw(Painter& painter, const std::vector<HudWidget>& widgets, const HudPointer* pointer,
                   SpriteCache* sprites) {
    // Taken from the whole painter's size. Widgets gathered with another scale would get toggle
    // boxes that don't fit the space left beside their captions.
    const float ui = HudLayout::scaleFor(painter.size());
    const HudWidget* hover = pointer ? pointer->hovered(widgets) : nullptr;
    for (const HudWidget& w : widgets) {
        // Compares addresses, as hovered returns a pointer into this same list. Comparing objects
        // would also match the other entries of an object that has several components.
        const bool isHover = hover == &w;
        switch (w.kind) {
            case HudWidget::Kind::Image:
                // For an image, text holds the sprite's name. Without a cache or a picture for
                // that name the plain colour is drawn.
                if (SDL_Texture* picture = sprites ? sprites->get(w.text) : nullptr)
                    painter.picture(w.rect, picture, w.color);
                else painter.fillRect(w.rect, w.color);
                break;
            case HudWidget::Kind::Button:
                drawButton(painter, w, isHover, pointer && pointer->isPressed(w), ui);
                break;
            case HudWidget::Kind::Toggle:
                drawToggle(painter, w, isHover, ui);
                break;
            case HudWidget::Kind::Slider:
                drawSlider(painter, w, isHover, ui);
                break;
            case HudWidget::Kind::TextInput:
                drawTextInput(painter, w, pointer && pointer->isEditing(w), pointer ? pointer->editText() : "", ui);
                break;
            case HudWidget::Kind::Text:
            case HudWidget::Kind::Label: {
                TextLook look;
                look.size = w.fontSize;
                look.color = w.color;
                look.horizontal = w.align;
                look.vertical = w.verticalAlign;
                // The shadow is the one difference in look between immediate-mode labels and scene
                // texts; size, colour and alignment come ready from HudLayout.
                look.shadow = w.kind == HudWidget::Kind::Label;
                look.shrinkToFit = true;
                look.wrap = w.wrap;
                painter.text(w.rect, w.text, look);
                break;
            }
        }
    }
}

}  // namespace citygame
