#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
class NavMeshAgent;
class OnFootCharacter;
class OnFootUserControl;
class Rigidbody;
}  // namespace engine

// The parts of the player's character that boarding switches off and on.
struct CharacterComponents {
    engine::Handle<engine::Rigidbody> myBody;           // kinematic while boarded
    engine::Handle<engine::Collider> myCollisionShape;  // disabled while boarded
    engine::Handle<engine::NavMeshAgent> myagent;       // walks the character to the door handle
    engine::Handle<engine::OnFootCharacter> myOnFootCharacter;
    engine::Handle<engine::OnFootUserControl> myOnFootUserControl;
    engine::Handle<engine::GameObject> PlayerTrigger;  // the character's own trigger volume; hidden while seated
};
