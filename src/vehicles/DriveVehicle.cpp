#include "vehicles/DriveVehicle.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<DriveVehicle> DriveVehicle::driveVehicle;

void DriveVehicle::start() { driveVehicle = this; }

void DriveVehicle::ShowCarArrow(engine::Handle<engine::GameObject>, bool) {}

DESCRIBE_COMPONENT(DriveVehicle) {
    engine::describe<DriveVehicle>("DriveVehicle").field("invehicle", &DriveVehicle::invehicle);
}

RESET_STATICS(DriveVehicle) { DriveVehicle::driveVehicle.reset(); }
