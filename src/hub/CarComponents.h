#pragma once
#include <vector>

#include "hub/CameraViewSetting.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The record every drivable car carries: where the player's character stands and sits, the car's markers,
// its driver figure and how the vehicle camera looks at it. Every frame the driver figure sits at `sitPoint`
// while the car is driven and stands at `handleTrigger` otherwise.
class CarComponents : public engine::Component {
public:
    engine::Handle<engine::GameObject> handleTrigger;
    engine::Handle<engine::GameObject> door;
    engine::Handle<engine::GameObject> backDoor;
    engine::Handle<engine::GameObject> sitPoint;
    engine::Handle<engine::GameObject> driver;
    engine::Handle<engine::GameObject> Arrow;
    engine::Handle<engine::GameObject> ArrowTop;
    engine::Handle<engine::GameObject> Indicator;
    engine::Handle<engine::GameObject> missionTrigger;
    engine::Handle<engine::GameObject> weaponTuret;
    std::vector<engine::AudioClip> deathSoundClips;
    bool iSSpawnedCar = false;
    bool isShowroomCar = false;
    CameraViewSetting cameraViewSetting;
    std::vector<engine::Handle<engine::GameObject>> PeoplePicked;
    bool driving = true;

    void update();
};
