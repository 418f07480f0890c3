#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class CarComponents;
namespace engine {
class Collider;
}

// A drop-off point of a passenger mission. The player's car driving in is held still while its passengers get
// out and walk to `Destination`, seen through the cut-scene camera `DesCamera` if there is one; then the point
// is marked reached and hidden, and the car drives on. The mission rules read the mark and clear it on the
// last point of the mission.
//
// A single destination lets every passenger out, `dropInterval` apart. A stop of several lets one passenger
// out, the one aboard longest, shows the mission's next stop and removes that same passenger `stopSeconds`
// later.
class destination : public engine::Component {
public:
    static constexpr float dropInterval = 3;  // s between passengers at a single destination
    static constexpr float stopSeconds = 4;   // s a stop of several takes

    bool reached = false;
    int id = 0;
    std::vector<engine::AudioClip> OnDropSounds;
    engine::Handle<engine::GameObject> DesCamera;
    bool IsSingleDestination = false;
    engine::Handle<CarComponents> carComponents;
    engine::Handle<engine::GameObject> Destination;

    void onEnable();
    void onDisable();
    void onTriggerEnter(engine::Collider& other);

    // The cut-scene camera instead of the player camera (true), or back.
    void toggleCam(bool flag);
    // Holds the car (true: drive off, body kinematic, car controls hidden) or releases it.
    void Components(bool flag);
    void PlayeSoundOnDrop();
    // Lets passenger i of the car out: shown again, walking to Destination.
    void Dropeople(int i);
    engine::Routine PlayCutscene();
};
