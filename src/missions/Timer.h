#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

// A minutes ":" seconds countdown label with a bomb mode (the settings key "BombMode" reading 1): in its last
// 20 seconds the warning and the run-out sign show, and at the end the warning's sound is paused. The label
// turns red under 10 seconds. Nothing in the game starts one.
class Timer : public engine::Component {
public:
    engine::Handle<engine::GameObject> runout;  // shown in the last 20 seconds in bomb mode
    float timeLeft = 300;
    bool stop = true;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::GameObject> Bomb;
    engine::Handle<engine::GameObject> warning;  // carries a sound source

    void StartTimer(float from);
    void Bombis(engine::Handle<engine::GameObject> obj);

    // Unless stopped: counts the frame's game time down and shows what is left, "00:00" once it runs out.
    void update();

    // Waits 0.5 seconds, then 1.2 seconds, and does nothing else.
    engine::Routine BlastSet();

private:
    float minutes = 0;
    float seconds = 0;
    std::string minuteText;
    std::string secondsText;
    float totalTime = 0;
    bool callOnce = true;
};
