/*
 * Keeps one set of keys, buttons, axes and cursor flags for the whole process behind the static
 * calls. Key and button changes wait in a KeyLatch each until latch() runs, while axes and cursor
 * flags change at once. Each call goes through state(), which also sees to it that the current
 * world has an InputSystem to do the latching.
 */
#include "platform/input/Input.h"

#include <string>
#include <unordered_map>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyLatch.h"

namespace engine {

namespace {
// Together with equal_to<> this lets the map be searched by string_view without building a
// std::string.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
    KeyLatch keys;
    KeyLatch buttons;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> axes;
    bool cursorVisible = true;
    bool cursorLocked = false;
};

// Every use of Input makes sure the running world latches it.
State& state() {
    static State s;
    // Asked for on each use, not just once, because the state outlives a world and the next one
    // needs its own InputSystem.
    if (World::exists()) World::current().service<InputSystem>();
    return s;
}
}  // namespace

void Input::setKey(std::string_view name, bool down) { state().keys.set(name, down); }
bool Input::getKey(std::string_view name) { return state().keys.held(name); }
bool Input::getKeyDown(std::string_view name) { return state().keys.wentDown(name); }
bool Input::getKeyUp(std::string_view name) { return state().keys.wentUp(name); }

void Input::setButton(std::string_view name, bool down) { state().buttons.set(name, down); }
bool Input::getButton(std::string_view name) { return state().buttons.held(name); }
bool Input::getButtonDown(std::string_view name) { return state().buttons.wentDown(name); }
bool Input::getButtonUp(std::string_view name) { return state().buttons.wentUp(name); }

void Input::setAxis(std::string_view name, float value) {
    auto& axes = state().axes;
    if (auto it = axes.find(name); it != axes.end()) it->second = value;
    else axes.emplace(std::string(name), value);
}

float Input::getAxis(std::string_view name) {
    const auto& axes = state().axes;
    auto it = axes.find(name);
    // Reading an unknown axis adds no entry to the map.
    return it == axes.end() ? 0.f : it->second;
}

bool Input::cursorVisible() { return state().cursorVisible; }
void Input::setCursorVisible(bool visible) { state().cursorVisible = visible; }
bool Input::cursorLocked() { return state().cursorLocked; }
void Input::setCursorLocked(bool locked) { state().cursorLocked = locked; }

void Input::latch() {
    State& s = state();
    s.keys.latch();
    s.buttons.latch();
}

void Input::reset() {
    State& s = state();
    // Drops queued changes too, so a press set before the reset does not surface in a later frame.
    s.keys.clear();
    s.buttons.clear();
    s.axes.clear();
    s.cursorVisible = true;
    s.cursorLocked = false;
}

RESET_STATICS(Input) { Input::reset(); }

}  // namespace engine
