#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The minimap camera: after every frame's updates it stands above its target at its own height, looking
// straight down and turned with the target.
class miniMao : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;

    void lateUpdate();
};
