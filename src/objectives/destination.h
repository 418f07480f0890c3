#pragma once
#include "platform/core/Component.h"

// A drop-off point of a passenger mission. The passengers mark it reached when they are dropped here; the
// mission rules read the mark and clear it on the last point of the mission.
class destination : public engine::Component {
public:
    bool reached = false;
};
