#pragma once
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace citygame {

// Turns the keyboard and mouse into the game's inputs, written as scenario commands ("key W down",
// "axis Horizontal 1", "axis \"Mouse X\" 0.5"), so the window, the recorder and a replay all go through
// the same commands:
//   W/A/S/D and the arrow keys  the "Horizontal" and "Vertical" axes (and their own keys)
//   letters, Space, Backspace, Return, Tab, the keypad, the arrows   virtual keys by name
//   mouse motion                "Mouse X" / "Mouse Y" (per frame, 0.1 a pixel, up is positive)
// H (the key legend), F1 (the debug overlay) and the shortcut keys belong to the window and are not sent.
class InputMapper {
public:
    // The engine's name of a key, or "" for keys the game does not see.
    static std::string keyName(int sdlKeycode);

    // Commands for one event (often none). Repeated key-downs are ignored.
    std::vector<std::string> onEvent(const SDL_Event& event);
    // Commands that close the frame: the mouse axes for the motion gathered during it.
    std::vector<std::string> endOfEvents();
    // Commands that let go of everything held (the window lost focus).
    std::vector<std::string> releaseAll();

    bool held(const std::string& key) const { return held_.count(key) != 0; }

    // An axis command with the value written so that a replay reads back the very same float.
    static std::string axisCommand(const std::string& axis, float value);

private:
    std::vector<std::string> keyChange(const std::string& name, bool down);
    void axisLines(std::vector<std::string>& out);
    float axisValue(const char* positive1, const char* positive2, const char* negative1, const char* negative2) const;

    std::set<std::string> held_;
    float horizontal_ = 0, vertical_ = 0;
    float mouseX_ = 0, mouseY_ = 0;    // last values sent
    float motionX_ = 0, motionY_ = 0;  // gathered this frame, pixels
};

}  // namespace citygame
