/*
 * Registers the vehicle types under their names, with the fields that scene files and scripts can
 * reach. It runs no driving code itself; a field added to one of these types has to be listed here
 * too to be described.
 */
#include "platform/vehicles/VehiclePackage.h"

#include "platform/scene/Describe.h"
#include "platform/vehicles/DriveTuning.h"
#include "platform/vehicles/HelicopterDrive.h"
#include "platform/vehicles/VehicleChaseAI.h"

namespace engine {

void describeVehiclePackage() {
    describe<DriveTuning>("DriveTuning")
        .FIELD(DriveTuning, maxSpeed)
        .FIELD(DriveTuning, reverseSpeed)
        .FIELD(DriveTuning, acceleration)
        .FIELD(DriveTuning, brakeDeceleration)
        .FIELD(DriveTuning, coastDeceleration)
        .FIELD(DriveTuning, steerSpeed)
        .FIELD(DriveTuning, fullSteerSpeed);
    // The mode is described by its value names, Idle and Chase.
    describe<ChaseMode>("ChaseMode").VALUE(ChaseMode, Idle).VALUE(ChaseMode, Chase);
    describe<VehicleChaseAI>("VehicleChaseAI")
        .FIELD(VehicleChaseAI, mode)
        .FIELD(VehicleChaseAI, chaseTarget)
        .FIELD(VehicleChaseAI, stopDistance)
        .FIELD(VehicleChaseAI, tuning);
    // The current engineForce is listed beside the limits, so a helicopter can be given a running
    // engine at the start. The held codes and the body handle are run-time state and stay out.
    describe<HelicopterDrive>("HelicopterDrive")
        .FIELD(HelicopterDrive, maxEngineForce)
        .FIELD(HelicopterDrive, idleEngineForce)
        .FIELD(HelicopterDrive, engineStep)
        .FIELD(HelicopterDrive, effectiveHeight)
        .FIELD(HelicopterDrive, forwardForce)
        .FIELD(HelicopterDrive, sideForce)
        .FIELD(HelicopterDrive, turnSpeed)
        .FIELD(HelicopterDrive, engineForce);
}

}  // namespace engine
