#pragma once
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

// The demo's trigger: counts and reports what passes through the trigger shape on its object.
class DemoGate : public engine::Component {
public:
    int passes = 0;

    void onTriggerEnter(engine::Collider& other);
};
