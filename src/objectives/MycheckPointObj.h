#pragma once
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

// A gate of a checkpoint mission. Gates count only in list order; passing one shows the next, and the
// progress label is written as the car leaves the gate.
class MycheckPointObj : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
};
