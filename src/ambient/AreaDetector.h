#pragma once
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

// Carried by a moving object: an area's content (the first child of its volume tagged "AreaTrigger") is shown
// exactly while the object is inside the area.
class AreaDetector : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
};
