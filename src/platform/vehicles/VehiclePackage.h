#pragma once

namespace engine {

// Describes the vehicle-physics package (the drive tuning record, the chase AI) for scene files and scripts.
// Safe to call more than once.
void describeVehiclePackage();

}  // namespace engine
