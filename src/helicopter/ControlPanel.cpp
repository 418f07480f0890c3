/*
 * Turns held screen buttons and keys into a list of codes and hands that list to the KeyPressed
 * listeners on every physics step. The button operations only store which button is held; collect
 * reads that state, and both fixedUpdate and pressedCodes go through it, so a query and a report
 * follow the same rules. awake must run first, because it fills the key table that collect walks.
 */
#include "helicopter/ControlPanel.h"

#include "hub/GameControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/scene/Describe.h"

namespace {
// The two enums order the controls differently, so a cast would not do: a is 3 here, while 3 as a
// code means BackPressed. The default serves e, since collect keeps none out.
PressedKeyCode reportedBy(buttons button) {
    switch (button) {
        case buttons::shiftUp:
            return PressedKeyCode::SpeedUpPressed;
        case buttons::shiftDown:
            return PressedKeyCode::SpeedDownPressed;
        case buttons::a:
            return PressedKeyCode::LeftPressed;
        case buttons::d:
            return PressedKeyCode::RightPressed;
        case buttons::w:
            return PressedKeyCode::ForwardPressed;
        case buttons::s:
            return PressedKeyCode::BackPressed;
        case buttons::q:
            return PressedKeyCode::TurnLeftPressed;
        default:
            return PressedKeyCode::TurnRightPressed;
    }
}
}  // namespace

void ControlPanel::awake() {
    // The order must follow PressedKeyCode, because collect turns an index straight into a code:
    // Forward sits at 2, as ForwardPressed does.
    keyCodes = {SpeedUp, SpeedDown, Forward, Back, Left, Right, TurnLeft, TurnRight};
    pressed_.reserve(keyCodes.size());
}

void ControlPanel::collect(std::vector<PressedKeyCode>& codes) const {
    codes.clear();
    if (Buttons != buttons::none) {
        codes.push_back(reportedBy(Buttons));
        return;
    }
    const GameControl* hub = GameControl::manager.get();
    // With the default keys, holding W and Q matches indexes 2 and 6 and gives ForwardPressed and
    // TurnLeftPressed. Without a hub no key counts.
    if (hub && hub->controlMode == ControlMode::simple)
        for (std::size_t i = 0; i < keyCodes.size(); ++i)
            if (engine::Input::getKey(keyCodes[i])) codes.push_back(PressedKeyCode(i));
}

std::vector<PressedKeyCode> ControlPanel::pressedCodes() const {
    std::vector<PressedKeyCode> codes;
    collect(codes);
    return codes;
}

void ControlPanel::fixedUpdate() {
    collect(pressed_);
    // Invoked with an empty list too, so listeners also learn that everything was let go. The list
    // is overwritten on the next step.
    KeyPressed.invoke(pressed_);
    engine::AudioSource* music = MusicSound.get();
    // The volume test keeps a held key from restarting the music on every step.
    if (music && engine::Input::getKey(MusicOffOn) && music->volume != 1) {
        music->volume = 1;
        music->play();
    }
}

DESCRIBE_COMPONENT(ControlPanel) {
    engine::describe<PressedKeyCode>("PressedKeyCode")
        .VALUE(PressedKeyCode, SpeedUpPressed)
        .VALUE(PressedKeyCode, SpeedDownPressed)
        .VALUE(PressedKeyCode, ForwardPressed)
        .VALUE(PressedKeyCode, BackPressed)
        .VALUE(PressedKeyCode, LeftPressed)
        .VALUE(PressedKeyCode, RightPressed)
        .VALUE(PressedKeyCode, TurnLeftPressed)
        .VALUE(PressedKeyCode, TurnRightPressed);
    engine::describe<buttons>("buttons")
        .VALUE(buttons, none)
        .VALUE(buttons, shiftUp)
        .VALUE(buttons, shiftDown)
        .VALUE(buttons, a)
        .VALUE(buttons, d)
        .VALUE(buttons, w)
        .VALUE(buttons, s)
        .VALUE(buttons, q)
        .VALUE(buttons, e);
    engine::describe<ControlPanel>("ControlPanel")
        .FIELD(ControlPanel, MusicSound)
        .FIELD(ControlPanel, SpeedUp)
        .FIELD(ControlPanel, SpeedDown)
        .FIELD(ControlPanel, Forward)
        .FIELD(ControlPanel, Back)
        .FIELD(ControlPanel, Left)
        .FIELD(ControlPanel, Right)
        .FIELD(ControlPanel, TurnLeft)
        .FIELD(ControlPanel, TurnRight)
        .FIELD(ControlPanel, MusicOffOn)
        .FIELD(ControlPanel, Buttons)
        .OP(ControlPanel, Up)
        .OP(ControlPanel, Down)
        .OP(ControlPanel, forward)
        .OP(ControlPanel, back)
        .OP(ControlPanel, left)
        .OP(ControlPanel, right)
        .OP(ControlPanel, tiltLeft)
        .OP(ControlPanel, tiltRight);
}
