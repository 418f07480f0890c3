#pragma once
#include "platform/core/Component.h"

enum class axis { x = 0, y = 1, z = 2 };

// Spins its object about one of its own axes: the helicopter's main and tail rotors.
class greenArrowRotate : public engine::Component {
public:
    float speed = 0;  // degrees per second
    axis rotAxis = axis::y;

    void fixedUpdate();
};
