#pragma once
#include <string>
#include <vector>

#include "app/window/HudWidget.h"

union SDL_Event;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace citygame {

// The mouse on the HUD: buttons click on release over the same button, toggles flip on release, sliders
// follow the pointer while held, a text input takes the keyboard from a click until Return, Escape or a
// click elsewhere. Every effect is written as a scenario command ("button PATH", "toggle PATH on",
// "slider PATH 0.5", "type PATH \"TEXT\"") for the window to carry out and record.
class HudPointer {
public:
    // Commands for one event; sets `consumed` when the event was the HUD's (the game does not see it).
    std::vector<std::string> onEvent(const SDL_Event& event, const std::vector<HudWidget>& widgets,
                                     const engine::World& world, bool& consumed);
    // Commands that close the frame (the last position of a dragged slider).
    std::vector<std::string> endOfEvents(const engine::World& world);

    // The widget under the pointer that would take a click, or nullptr.
    const HudWidget* hovered(const std::vector<HudWidget>& widgets) const;
    bool isPressed(const HudWidget& widget) const { return pressed_ && widget.object == pressed_; }
    bool isEditing(const HudWidget& widget) const { return editing_ && widget.object == editing_; }
    const std::string& editText() const { return editText_; }
    bool typing() const { return bool(editing_); }
    engine::Vec2 pointer() const { return pointer_; }

    // How a script names the object: "#id" when its scene file gave it one, else its path; quoted
    // when it holds spaces.
    static std::string scriptPath(const engine::World& world, const engine::GameObject& object);

private:
    static const HudWidget* topmostAt(const std::vector<HudWidget>& widgets, engine::Vec2 at);
    float sliderValueAt(const HudWidget& slider, float x) const;
    std::vector<std::string> commitEdit(const engine::World& world);

    engine::Vec2 pointer_{-1, -1};
    engine::Handle<engine::GameObject> pressed_;
    HudWidget::Kind pressedKind_ = HudWidget::Kind::Button;
    bool pressedOn_ = false;
    ScreenRect pressedRect_;
    float sliderMin_ = 0, sliderMax_ = 1, sliderSent_ = 0, sliderWanted_ = 0;
    bool sliderDirty_ = false;
    engine::Handle<engine::GameObject> editing_;
    std::string editText_;
};

}  // namespace citygame
