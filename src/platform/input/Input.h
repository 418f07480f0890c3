#pragma once
#include <string_view>

namespace engine {

// The player's input as the game reads it: the touch-input layer's virtual keys and the keyboard's keys share
// one set of names ("F", "Backspace", "Y", "Keypad4", "Keypad6", "J", "L", "M", "Space", "C", "W", "A", "S",
// "D", "Q", "E", or any other; names are case-sensitive), buttons have their own ("Fire1"), axes theirs
// ("Horizontal", "Vertical", "Mouse X", "Mouse Y").
//
// Tests, the scenario runner and the window set keys and buttons at any time; the InputSystem of the running
// world latches them at the start of each frame (FramePhase::InputLatch), so every callback of a frame (physics
// callbacks included) sees the same state: getKeyDown is true only in the frame the key went down, getKeyUp
// only in the frame it came up, getKey from the frame it went down until the one it came up. A key pressed and
// released between two frames is down in the next frame and up in the one after. Axes read what was last set.
class Input {
public:
    static void setKey(std::string_view name, bool down);
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);

    static void setButton(std::string_view name, bool down);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    // -1 to 1 for the sticks; the mouse axes carry the movement of the frame. 0 until set.
    static void setAxis(std::string_view name, float value);
    static float getAxis(std::string_view name);

    static bool cursorVisible();
    static void setCursorVisible(bool visible);
    static bool cursorLocked();
    static void setCursorLocked(bool locked);

    // Shows the changes made since the last latch to the frame about to run; the InputSystem calls it.
    static void latch();
    // Nothing pressed, every axis 0, the cursor visible and free.
    static void reset();
};

}  // namespace engine
