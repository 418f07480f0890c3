#pragma once

namespace engine {

// Describes the road-traffic package's components for scene files and scripts (the vehicle package's
// records included). Safe to call more than once.
void describeTrafficPackage();

}  // namespace engine
