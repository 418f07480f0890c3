#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ListenerList.h"

namespace engine {
class AudioSource;
}

enum class PressedKeyCode {
    SpeedUpPressed = 0,
    SpeedDownPressed = 1,
    ForwardPressed = 2,
    BackPressed = 3,
    LeftPressed = 4,
    RightPressed = 5,
    TurnLeftPressed = 6,
    TurnRightPressed = 7,
};

// The on-screen button of the helicopter panel held now.
enum class buttons { none = 0, shiftUp = 1, shiftDown = 2, a = 3, d = 4, w = 5, s = 6, q = 7, e = 8 };

// The helicopter's key and button panel: every physics step it reports the pressed controls as codes (a held
// on-screen button overrides every key; keys count only in the simple control mode), and the music key
// switches the music on.
class ControlPanel : public engine::Component {
public:
    engine::Handle<engine::AudioSource> MusicSound;
    std::string SpeedUp = "Space", SpeedDown = "C", Forward = "W", Back = "S", Left = "A", Right = "D", TurnLeft = "Q",
                TurnRight = "E", MusicOffOn = "M";
    std::array<std::string, 8> keyCodes;  // a key's index is its PressedKeyCode
    buttons Buttons = buttons::none;
    engine::ListenerList<const std::vector<PressedKeyCode>&> KeyPressed;

    void awake();
    void fixedUpdate();

    void Up(int i) { hold(i, buttons::shiftUp); }
    void Down(int i) { hold(i, buttons::shiftDown); }
    void forward(int i) { hold(i, buttons::w); }
    void back(int i) { hold(i, buttons::s); }
    void left(int i) { hold(i, buttons::a); }
    void right(int i) { hold(i, buttons::d); }
    void tiltLeft(int i) { hold(i, buttons::q); }
    void tiltRight(int i) { hold(i, buttons::e); }

    // The codes pressed now, as the next physics step reports them.
    std::vector<PressedKeyCode> pressedCodes() const;

private:
    void hold(int i, buttons button) { Buttons = i == 1 ? button : buttons::none; }
    void collect(std::vector<PressedKeyCode>& codes) const;

    std::vector<PressedKeyCode> pressed_;  // reused every physics step: a steady flight allocates nothing
};
