#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

// An area's trigger volume: the first time the player on foot walks in, the area's content is shown, and it
// stays shown for the rest of the scene.
class AreaTrigger : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> humans;  // the area's people, switched by EnableThings
    engine::Handle<engine::GameObject> areaContent;

    void onTriggerEnter(engine::Collider& other);
    void EnableThings(bool flag);
};
