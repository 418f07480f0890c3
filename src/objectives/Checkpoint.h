#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"

namespace engine {
class Collider;
}

// A plain trigger: every body that enters writes "Activate" to the log and raises CheckpointActivated.
class Checkpoint : public engine::Component {
public:
    engine::ListenerList<> CheckpointActivated;

    void onTriggerEnter(engine::Collider& other);
};
