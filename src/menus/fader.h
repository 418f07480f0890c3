#pragma once
#include "platform/core/Component.h"

// A fade panel that hides itself `time` seconds after each time it is shown.
class fader : public engine::Component {
public:
    float time = 1;

    void onEnable();
    void off();
};
