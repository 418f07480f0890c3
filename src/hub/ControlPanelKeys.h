#pragma once
#include <optional>

#include "platform/core/Component.h"

// The keyboard's way to the hub's car control panel: while that panel is shown, or while the player rides a bike
// (ridden with the car's controls), the held keys press and release its controls as a finger on the on-screen
// panel would (W or Up accelerates, S or Down brakes and reverses, A/D or Left/Right steer, Space holds the
// hand-brake); the "Vertical" and "Horizontal" axes count as held keys too. When the panel goes (or the rider
// gets off), every control the keys hold is let go. A control is pressed only when what the keys ask for
// changes, so the on-screen buttons keep working beside the keys; the first frame sets them all, so that
// nothing held in a scene before (the controls are the hub's statics) drives on in this one. While the helicopter
// panel is shown, Space climbs and C descends (the helicopter's vertical command); the sticks fly it directly.
class ControlPanelKeys : public engine::Component {
public:
    void update();

private:
    struct Controls {
        float forward = 0, back = 0, steer = 0;
        bool handBrake = false;
        bool operator==(const Controls&) const = default;
    };
    static Controls fromKeys();

    std::optional<Controls> pressed_;
    int vertical_ = 0;  // the helicopter's vertical command the keys hold
};
