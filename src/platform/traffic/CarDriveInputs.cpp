/*
 * Holds one set of driving inputs for the whole process and returns it to neutral when statics are
 * reset.
 */
#include "platform/traffic/CarDriveInputs.h"

#include "platform/core/Registration.h"

namespace engine {

float CarDriveInputs::accelFwd = 0;
float CarDriveInputs::accelBack = 0;
float CarDriveInputs::steerAmount = 0;
bool CarDriveInputs::brake = false;
bool CarDriveInputs::shift = false;

void CarDriveInputs::reset() {
    accelFwd = accelBack = steerAmount = 0;
    brake = shift = false;
}

RESET_STATICS(CarDriveInputs) { CarDriveInputs::reset(); }

}  // namespace engine
