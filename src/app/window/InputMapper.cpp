/*
 * Turns SDL keyboard and mouse events into the "key" and "axis" lines of a scenario. The set of
 * held keys is the base: key changes update it, and the Horizontal and Vertical axes are worked
 * out from it again. Mouse motion is summed over the events and becomes axis lines in endOfEvents,
 * which has to run once a frame, also without motion, so that the mouse axes fall back to 0. Lines
 * are written for changes alone.
 */
#include "app/window/InputMapper.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "app/ScriptValue.h"

namespace citygame {

namespace {

constexpr float kMouseAxisPerPixel = 0.1f;

std::string quoteIfNeeded(const std::string& name) {
    return name.find(' ') == std::string::npos ? name : ScriptValue::quote(name);
}

}  // namespace

// An empty name means that the key is not passed on to the game.
std::string InputMapper::keyName(int key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        if (key == SDLK_h) return "";  // the key legend
        return std::string(1, char('A' + (key - SDLK_a)));
    }
    if (key >= SDLK_0 && key <= SDLK_9) return std::string("Alpha") + char('0' + (key - SDLK_0));
    // SDL numbers the keypad digits 1 to 9 in a row with 0 after them, so 0 has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string("Keypad") + char('1' + (key - SDLK_KP_1));
    switch (key) {
        case SDLK_KP_0:
            return "Keypad0";
        case SDLK_KP_PLUS:
            return "KeypadPlus";
        case SDLK_KP_MINUS:
            return "KeypadMinus";
        case SDLK_KP_MULTIPLY:
            return "KeypadMultiply";
        case SDLK_KP_DIVIDE:
            return "KeypadDivide";
        case SDLK_KP_ENTER:
            return "KeypadEnter";
        case SDLK_KP_PERIOD:
            return "KeypadPeriod";
        case SDLK_SPACE:
            return "Space";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_RETURN:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        default:
            return "";
    }
}

std::string InputMapper::axisCommand(const std::string& axis, float value) {
    // Minus zero equals zero, so this replaces it too; endOfEvents produces it when it negates an
    // unmoved y.
    if (value == 0) value = 0;  // never "-0"
    char number[32];
    // Nine significant digits are enough to read the same float back: 0.1f is written as
    // 0.100000001. Whole numbers get ".0", so 1 becomes "1.0".
    std::snprintf(number, sizeof number, "%.9g", double(value));
    std::string text = number;
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return "axis " + quoteIfNeeded(axis) + " " + text;
}

// Two keys for the same direction count once, and opposite directions cancel to 0.
float InputMapper::axisValue(const char* p1, const char* p2, const char* n1, const char* n2) const {
    float v = 0;
    if (held(p1) || held(p2)) v += 1;
    if (held(n1) || held(n2)) v -= 1;
    return v;
}

void InputMapper::axisLines(std::vector<std::string>& out) {
    float h = axisValue("D", "RightArrow", "A", "LeftArrow");
    float v = axisValue("W", "UpArrow", "S", "DownArrow");
    // The new value is stored while the line is written. With D held, pressing RightArrow leaves
    // the axis at 1 and adds no line.
    if (h != horizontal_) out.push_back(axisCommand("Horizontal", horizontal_ = h));
    if (v != vertical_) out.push_back(axisCommand("Vertical", vertical_ = v));
}

std::vector<std::string> InputMapper::keyChange(const std::string& name, bool down) {
    std::vector<std::string> out;
    // Ignores a press of a held key and a release of one that isn't held, so downs and ups
    // alternate for each name.
    if (down == held(name)) return out;
    if (down) held_.insert(name);
    else held_.erase(name);
    out.push_back("key " + name + (down ? " down" : " up"));
    // Must follow the change to held_, which the axes are read from. Pressing D gives "key D down"
    // and then "axis Horizontal 1.0".
    axisLines(out);
    return out;
}

std::vector<std::string> InputMapper::onEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return {};
            std::string name = keyName(event.key.keysym.sym);
            if (name.empty()) return {};
            return keyChange(name, event.type == SDL_KEYDOWN);
        }
        case SDL_MOUSEMOTION:
            motionX_ += float(event.motion.xrel);
            motionY_ += float(event.motion.yrel);
            return {};
        default:
            return {};
    }
}

std::vector<std::string> InputMapper::endOfEvents() {
    std::vector<std::string> out;
    // SDL's y grows downwards and the axis upwards, hence the sign. Moving 30 pixels right and 10
    // down gives Mouse X 3.0 and Mouse Y -1.0.
    float x = motionX_ * kMouseAxisPerPixel, y = -motionY_ * kMouseAxisPerPixel;
    motionX_ = motionY_ = 0;
    if (x != mouseX_) out.push_back(axisCommand("Mouse X", mouseX_ = x));
    if (y != mouseY_) out.push_back(axisCommand("Mouse Y", mouseY_ = y));
    return out;
}

std::vector<std::string> InputMapper::releaseAll() {
    std::vector<std::string> out;
    // Loops over a copy because keyChange erases from held_. The axes return to 0 along the way as
    // their keys are released.
    for (const std::string& name : std::set<std::string>(held_))
        for (auto& line : keyChange(name, false)) out.push_back(std::move(line));
    return out;
}

}  // namespace citygame
