#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

// A coin of a coins mission, taken in any order by the player's car or the player on foot. Its object also
// carries the audio source of its pickup sound.
class coin : public engine::Component {
public:
    engine::Handle<engine::GameObject> particle;  // effect copied where the coin is taken

    void onTriggerEnter(engine::Collider& other);
};
