#pragma once
#include <vector>

#include "hub/CameraViewSetting.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The record every drivable bike carries. While the bike is driven its driver figure sits at `sitPoint`;
// once `driving` turns false the figure is thrown off, once: it goes limp (bodies dynamic, shapes on), cries
// out with one of `deathSoundClips`, leaves the bike and is destroyed 10 seconds later.
class BikeComponents : public engine::Component {
public:
    engine::Handle<engine::GameObject> handleTrigger;
    engine::Handle<engine::GameObject> sitPoint;
    engine::Handle<engine::GameObject> driver;
    std::vector<engine::AudioClip> deathSoundClips;
    bool driving = true;
    CameraViewSetting cameraViewSetting;

    // Seconds a thrown-off driver figure lies before it is destroyed.
    static constexpr float thrownDriverLifetime = 10;

    void update();

private:
    void throwOffDriver(engine::GameObject& figure);
};
