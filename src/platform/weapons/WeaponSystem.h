#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;
class PoolManager;

// The weapon package's singleton: while it exists, shots, explosions and other pooled objects are made
// and handed back through its pool manager.
class WeaponSystem : public Component {
public:
    static Handle<WeaponSystem> instance;

    // Taken from the same object (or added there) when empty.
    Handle<PoolManager> poolManager;

    void awake();

    // Through the singleton's pool when there is one, otherwise a plain copy of the original.
    static GameObject& spawn(GameObject& original, Vec3 position, Quat rotation);
    // Back to its pool when it came from one, otherwise destroyed at the end of the frame.
    static void remove(GameObject& object);
};

}  // namespace engine
