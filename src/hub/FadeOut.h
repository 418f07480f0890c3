#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// The screen fader (GameControl's Fadder): each time it is shown it covers the screen with its image and
// clears it again over `seconds` of game time, then hides itself.
class FadeOut : public engine::Component {
public:
    float seconds = 1.5f;

    void onEnable();

    engine::Routine Fade();
};
