/*
 * Steps a vehicle's body through ArcadeDrive from the shared player inputs. The work is in a
 * static function that takes any component and tuning; the car's physics step passes its own.
 */
#include "platform/traffic/CarDrive.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/CarDriveInputs.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/vehicles/ArcadeDrive.h"

namespace engine {

void CarDrive::driveFromPlayerInputs(Component& drive, const DriveTuning& tuning) {
    TrafficDriver* driver = TrafficDriver::find(drive.gameObject());
    if (!driver || driver->status != TrafficStatus::Player) return;
    Rigidbody* body = drive.gameObject().getComponentInParent<Rigidbody>();
    if (!body) return;
    // Forward and reverse throttle cancel: 1 and 0.25 give 0.75, and both at full give 0.
    DriveCommand command{CarDriveInputs::accelFwd - CarDriveInputs::accelBack, CarDriveInputs::steerAmount,
                         CarDriveInputs::brake};
    ArcadeDrive::step(*body, command, tuning, Time::fixedDeltaTime());
}

void CarDrive::fixedUpdate() { driveFromPlayerInputs(*this, tuning); }

}  // namespace engine
