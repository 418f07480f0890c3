#pragma once
#include "platform/core/Component.h"

// A diagnostic: writes "fired" to the log on every frame the fire button is held.
class test : public engine::Component {
public:
    void update();
};
