// The on-foot character controller and the HUD navigation system are packages; their components are described
// here so that scene files can place them on the player.
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Registration.h"
#include "platform/minimap/HudNavigationSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(CharacterPackage) {
    engine::describe<engine::OnFootCharacter>("OnFootCharacter")
        .FIELD(engine::OnFootCharacter, moveSpeed)
        .FIELD(engine::OnFootCharacter, turnSpeed);
    engine::describe<engine::OnFootUserControl>("OnFootUserControl");
    engine::describe<engine::HudNavigationSystem>("HudNavigationSystem")
        .FIELD(engine::HudNavigationSystem, playerCamera);
}
