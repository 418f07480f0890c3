#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// Keeps the arrow above the player's car pointing at the current goal (world up kept as up).
class LookAtArrow : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;

    void update();
};
