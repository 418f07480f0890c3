/*
 * Translates mouse, text and key events into scenario commands for the widgets that HudLayout
 * gathered, without changing a widget itself. A press stores the widget's object, kind, rectangle
 * and state, and later motion and release are judged against that stored copy, not the current
 * list. Text is edited in a private buffer until it is committed. Call onEvent for the events of a
 * frame in order and endOfEvents after them, since slider movement is collected and sent there or
 * on release.
 */
#include "app/window/HudPointer.h"

#include <SDL.h>

#include <algorithm>

#include "app/ObjectPath.h"
#include "app/ScriptValue.h"
#include "app/window/InputMapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneObjectIndex.h"

namespace citygame {

using engine::Vec2;

namespace {

// Formats through axisCommand and keeps what follows the last space: "axis x 0.5" yields "0.5",
// and 1 yields "1.0".
std::string numberText(float value) {
    // Same round-trip form as the axes.
    std::string axis = InputMapper::axisCommand("x", value);
    return axis.substr(axis.rfind(' ') + 1);
}

// Removes one whole UTF-8 character: continuation bytes have the top bits 10, so a two-byte letter
// loses its second byte, then its lead byte, and the loop ends.
void popUtf8(std::string& text) {
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;  // stop after the first byte of a character
    }
}

}  // namespace

std::string HudPointer::scriptPath(const engine::World& world, const engine::GameObject& object) {
    std::string path;
    // The id is used when looking it up leads back to this very object; if it finds another one,
    // the path is used instead.
    if (auto* index = world.findService<engine::SceneObjectIndex>())
        if (const std::string* id = index->idOf(object))
            if (ObjectPath::find(world, "#" + *id) == &object) path = "#" + *id;
    if (path.empty()) path = object.path();
    const bool plain = path.find_first_of(" \t\"") == std::string::npos;
    return plain ? path : ScriptValue::quote(path);
}

// Searches from the end because later widgets are drawn on top. Images, texts and disabled widgets
// don't block a click on what lies beneath. The result points into the given list and is valid as
// long as that list is unchanged.
const HudWidget* HudPointer::topmostAt(const std::vector<HudWidget>& widgets, Vec2 at) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (it->clickable() && it->rect.contains(at) && it->object) return &*it;
    return nullptr;
}

const HudWidget* HudPointer::hovered(const std::vector<HudWidget>& widgets) const {
    return topmostAt(widgets, pointer_);
}

float HudPointer::sliderValueAt(const HudWidget& slider, float x) const {
    // A slider from 0 to 10 that starts at x 100 and is 200 wide gives 2.5 at x 150. Positions
    // past the ends stick to the limits, and a zero width gives the minimum.
    float t = slider.rect.w > 0 ? std::clamp((x - slider.rect.x) / slider.rect.w, 0.f, 1.f) : 0.f;
    return slider.minValue + (slider.maxValue - slider.minValue) * t;
}

// Ends the edit in any case, but writes no command when the handle no longer yields an object.
std::vector<std::string> HudPointer::commitEdit(const engine::World& world) {
    std::vector<std::string> out;
    if (engine::GameObject* object = editing_.get())
        out.push_back("type " + scriptPath(world, *object) + " " + ScriptValue::quote(editText_));
    editing_.reset();
    editText_.clear();
    return out;
}

std::vector<std::string> HudPointer::onEvent(const SDL_Event& event, const std::vector<HudWidget>& widgets,
                                             const engine::World& world, bool& consumed) {
    consumed = false;
    std::vector<std::string> out;
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            pointer_ = {float(event.motion.x), float(event.motion.y)};
            if (pressed_ && pressedKind_ == HudWidget::Kind::Slider) {
                // Uses the rectangle and range stored at the press, so a drag keeps its mapping if
                // the layout changes meanwhile.
                HudWidget probe;
                probe.rect = pressedRect_;
                probe.minValue = sliderMin_;
                probe.maxValue = sliderMax_;
                sliderWanted_ = sliderValueAt(probe, pointer_.x);
                // Moving back to the value last sent cancels the pending command.
                sliderDirty_ = sliderWanted_ != sliderSent_;
                consumed = true;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointer_ = {float(event.button.x), float(event.button.y)};
            const HudWidget* hit = topmostAt(widgets, pointer_);
            // Commits before the new press is handled. This clears editing_, so a click on a
            // second text input can start its own edit below, while a click on the same input
            // keeps the typed text.
            if (editing_ && (!hit || hit->object != editing_)) out = commitEdit(world);
            if (!hit) break;
            consumed = true;
            pressed_ = hit->object;
            pressedKind_ = hit->kind;
            pressedOn_ = hit->on;
            pressedRect_ = hit->rect;
            if (hit->kind == HudWidget::Kind::Slider) {
                sliderMin_ = hit->minValue;
                sliderMax_ = hit->maxValue;
                // Starting from the current value means that a press exactly there sends nothing.
                sliderSent_ = hit->value;
                sliderWanted_ = sliderValueAt(*hit, pointer_.x);
                sliderDirty_ = sliderWanted_ != sliderSent_;
            } else if (hit->kind == HudWidget::Kind::TextInput && !editing_) {
                editing_ = hit->object;
                editText_ = hit->text;
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pointer_ = {float(event.button.x), float(event.button.y)};
            // The release belongs to the HUD even when the pointer has left the widget; then a
            // button or toggle does nothing.
            consumed = true;
            engine::GameObject* object = pressed_.get();
            const bool over = pressedRect_.contains(pointer_);
            if (object && over && pressedKind_ == HudWidget::Kind::Button)
                out.push_back("button " + scriptPath(world, *object));
            else if (object && over && pressedKind_ == HudWidget::Kind::Toggle)
                out.push_back("toggle " + scriptPath(world, *object) + (pressedOn_ ? " off" : " on"));
            // The pending slider value must go out before pressed_ is cleared, as endOfEvents
            // needs it.
            if (pressedKind_ == HudWidget::Kind::Slider)
                for (auto& line : endOfEvents(world)) out.push_back(std::move(line));
            pressed_.reset();
            break;
        }
        case SDL_TEXTINPUT:
            if (editing_) {
                editText_ += event.text.text;
                consumed = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While typing, presses and releases are both kept from the game. The release of the
            // Return that ended the edit does pass, and InputMapper::keyChange ignores a release
            // without a press.
            if (!editing_) break;
            consumed = true;
            if (event.type == SDL_KEYDOWN) {
                const auto key = event.key.keysym.sym;
                if (key == SDLK_BACKSPACE) popUtf8(editText_);
                else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) out = commitEdit(world);
                else if (key == SDLK_ESCAPE) {
                    editing_.reset();
                    editText_.clear();
                }
            }
            break;
        default:
            break;
    }
    return out;
}

// Several moves within a frame become one command with the last position. Remembering it as sent
// keeps a resting pointer from repeating it.
std::vector<std::string> HudPointer::endOfEvents(const engine::World& world) {
    std::vector<std::string> out;
    if (sliderDirty_ && pressed_ && pressedKind_ == HudWidget::Kind::Slider) {
        if (engine::GameObject* object = pressed_.get())
            out.push_back("slider " + scriptPath(world, *object) + " " + numberText(sliderWanted_));
        sliderSent_ = sliderWanted_;
    }
    sliderDirty_ = false;
    return out;
}

}  // namespace citygame
