#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class GameObject;

// Turns a turret toward the nearest active object tagged `targetTag` or one of `extraTargetTags`, at most
// `turnSpeed` degrees a second. Objects farther than `range` are ignored (0: no limit). Without a `turret`
// the component's own object turns.
class TurretMover : public Component {
public:
    Handle<GameObject> turret;
    std::string targetTag = "Enemy";
    std::vector<std::string> extraTargetTags;
    float turnSpeed = 120;
    float range = 0;

    void update();

    // The nearest active object of the target tag within range, or nullptr.
    GameObject* findTarget() const;

private:
    Transform& turretTransform() const;
};

}  // namespace engine
