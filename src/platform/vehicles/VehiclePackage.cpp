#include "platform/vehicles/VehiclePackage.h"

#include "platform/scene/Describe.h"
#include "platform/vehicles/DriveTuning.h"
#include "platform/vehicles/VehicleChaseAI.h"

namespace engine {

void describeVehiclePackage() {
    describe<DriveTuning>("DriveTuning")
        .field("maxSpeed", &DriveTuning::maxSpeed)
        .field("reverseSpeed", &DriveTuning::reverseSpeed)
        .field("acceleration", &DriveTuning::acceleration)
        .field("brakeDeceleration", &DriveTuning::brakeDeceleration)
        .field("coastDeceleration", &DriveTuning::coastDeceleration)
        .field("steerSpeed", &DriveTuning::steerSpeed)
        .field("fullSteerSpeed", &DriveTuning::fullSteerSpeed);
    describe<ChaseMode>("ChaseMode").value("Idle", ChaseMode::Idle).value("Chase", ChaseMode::Chase);
    describe<VehicleChaseAI>("VehicleChaseAI")
        .field("mode", &VehicleChaseAI::mode)
        .field("chaseTarget", &VehicleChaseAI::chaseTarget)
        .field("stopDistance", &VehicleChaseAI::stopDistance)
        .field("tuning", &VehicleChaseAI::tuning);
}

}  // namespace engine
