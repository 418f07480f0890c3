#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class AudioSource;
}

// The demo's timed routine: every `interval` game seconds the lamp goes on or off and says so; the blip
// sounds as it goes on.
class DemoBeacon : public engine::Component {
public:
    float interval = 1.f;
    engine::Handle<engine::GameObject> lamp;
    engine::Handle<engine::AudioSource> blip;

    void start();

private:
    engine::Routine blink();
};
