#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

// A camera that glides toward a fixed spot, closing half the remaining distance every frame, while it keeps the
// traffic spawner's player point in view; disabled, it goes back to where it started.
class cAMERAmOVE : public engine::Component {
public:
    engine::Vec3 TOWARDS{0};

    void start();
    void lateUpdate();
    void onDisable();

private:
    engine::Vec3 initPos{0};
    bool started_ = false;
};
