#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

class AudioSource;

// The drive component of a drivable car. While enabled and while the car's traffic driver (on its object or
// a parent) has the status Player, it drives the car's body from CarDriveInputs each physics step.
// The door and engine sounds are the car's own; the game plays them while boarding.
class CarDrive : public Component {
public:
    Handle<AudioSource> openDoorSound;
    Handle<AudioSource> closeDoorSound;
    Handle<AudioSource> idleEngineSound;
    DriveTuning tuning;

    void fixedUpdate();

    // One step of a player-driven vehicle: nothing unless its traffic driver's status is Player.
    static void driveFromPlayerInputs(Component& drive, const DriveTuning& tuning);
};

}  // namespace engine
