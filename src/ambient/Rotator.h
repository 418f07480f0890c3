#pragma once
#include "platform/core/Component.h"
#include "platform/core/Curve.h"

// Turns its object about the vertical axis by the curve's value times `speed` each frame (per frame, not per
// second), the curve read at the game time since the component began; pitch and roll are dropped.
class Rotator : public engine::Component {
public:
    engine::Curve curve;
    float speed = 1;

    void update();

private:
    float time_ = 0;
};
