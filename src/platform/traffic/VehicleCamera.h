#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class GameObject;

// The camera that follows the vehicle the player drives. View 0 is the chase view: `distance` behind the
// target, `height` above it, turned `angle` degrees about it. Views 1..switchViewCount() sit at the
// points of `cameraSwitchView`.
class VehicleCamera : public Component {
public:
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> cameraSwitchView;
    float distance = 6;
    float height = 2.5f;
    float angle = 0;
    int viewIndex = 0;

    int switchViewCount() const { return int(cameraSwitchView.size()); }
    void lateUpdate();
};

}  // namespace engine
