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
        .field("myBody", &CharacterComponents::myBody)
        .field("myCollisionShape", &CharacterComponents::myCollisionShape)
        .field("myagent", &CharacterComponents::myagent)
        .field("myOnFootCharacter", &CharacterComponents::myOnFootCharacter)
        .field("myOnFootUserControl", &CharacterComponents::myOnFootUserControl)
        .field("PlayerTrigger", &CharacterComponents::PlayerTrigger);
}
