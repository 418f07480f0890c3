#pragma once
#include "platform/core/Component.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

// The drive component of a drivable bike: like the car's, it drives the bike's body from CarDriveInputs
// while enabled and while the bike's traffic driver has the status Player.
class BikeDrive : public Component {
public:
    DriveTuning tuning{24, 5, 12, 25, 3, 90, 4};

    void fixedUpdate();
};

}  // namespace engine
