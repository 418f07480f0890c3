#pragma once
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

// The briefcase lying in the world in a briefcase mission. Touching it, by car or on foot, marks it
// `destroyed` and removes it half a second later; the mission rules find the case among the live objects
// every frame and turn the mark into the outcome.
class breifCase : public engine::Component {
public:
    bool destroyed = false;

    void onTriggerEnter(engine::Collider& other);

    static constexpr float removalDelay = 0.5f;  // seconds
};
