// The hub is where the game meets the road-traffic, vehicle and weapon packages; their components are
// described here, with the game's own, so scene files can place them.
#include "platform/core/Registration.h"
#include "platform/traffic/TrafficPackage.h"
#include "platform/weapons/WeaponPackage.h"

namespace {
void describePackages() {
    engine::describeTrafficPackage();
    engine::describeWeaponPackage();
}
[[maybe_unused]] const bool packagesDescribed = engine::Registration::addDescriber(&describePackages);
}  // namespace
