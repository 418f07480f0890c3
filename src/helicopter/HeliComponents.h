#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The record every helicopter carries on its root object. So far it holds the helicopter's weapon turret,
// which the helicopter missions show and hide.
class HeliComponents : public engine::Component {
public:
    engine::Handle<engine::GameObject> weaponturret;
};
