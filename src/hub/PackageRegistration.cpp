// The hub is where the game meets the road-traffic, vehicle and weapon packages; their components are
// described here, with the game's own, so scene files can place them.
#include "platform/core/Registration.h"
#include "platform/traffic/TrafficPackage.h"
#include "platform/weapons/WeaponPackage.h"

DESCRIBE_COMPONENT(Packages) {
    engine::describeTrafficPackage();
    engine::describeWeaponPackage();
}
