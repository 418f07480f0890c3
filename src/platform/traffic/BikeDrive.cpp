#include "platform/traffic/BikeDrive.h"

#include "platform/traffic/CarDrive.h"

namespace engine {

void BikeDrive::fixedUpdate() { CarDrive::driveFromPlayerInputs(*this, tuning); }

}  // namespace engine
