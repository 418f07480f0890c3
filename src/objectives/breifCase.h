#pragma once
#include "platform/core/Component.h"

// The briefcase lying in the world in a briefcase mission. Touching it marks it `destroyed`; the mission
// rules find the case among the live objects every frame and turn the mark into the outcome.
class breifCase : public engine::Component {
public:
    bool destroyed = false;
};
