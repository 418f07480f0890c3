/*
 * Registers the character's part handles by field name, so that a scene description can fill them
 * in; DriveVehicle holds this struct and reads the handles while the player gets on and off
 * vehicles.
 */
#include "vehicles/CharacterComponents.h"

#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(CharacterComponents) {
    engine::describe<CharacterComponents>("CharacterComponents")
        .FIELD(CharacterComponents, myBody)
        .FIELD(CharacterComponents, myCollisionShape)
        .FIELD(CharacterComponents, myagent)
        .FIELD(CharacterComponents, myOnFootCharacter)
        .FIELD(CharacterComponents, myOnFootUserControl)
        .FIELD(CharacterComponents, PlayerTrigger);
}
