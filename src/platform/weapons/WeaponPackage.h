#pragma once

namespace engine {

// Describes the weapon package's components for scene files and scripts. Safe to call more than once.
void describeWeaponPackage();

}  // namespace engine
