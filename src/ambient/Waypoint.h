#pragma once
#include "platform/core/Component.h"

// A waypoint marker, seen while building the scene and hidden in play: its renderer is switched off at start.
class Waypoint : public engine::Component {
public:
    void start();
};
