// The on-foot character controller and the HUD navigation system are packages; their components are described
// here so that scene files can place them on the player.
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Registration.h"
#include "platform/minimap/HudNavigationSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Describe.h"

namespace {
void describeCharacterPackage() {
    engine::describe<engine::OnFootCharacter>("OnFootCharacter")
        .field("moveSpeed", &engine::OnFootCharacter::moveSpeed)
        .field("turnSpeed", &engine::OnFootCharacter::turnSpeed);
    engine::describe<engine::OnFootUserControl>("OnFootUserControl");
    engine::describe<engine::HudNavigationSystem>("HudNavigationSystem")
        .field("playerCamera", &engine::HudNavigationSystem::playerCamera);
}
[[maybe_unused]] const bool characterPackageDescribed = engine::Registration::addDescriber(&describeCharacterPackage);
}  // namespace
