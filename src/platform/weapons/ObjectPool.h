#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class GameObject;
class PoolManager;

// Marks an object as a member of a pool: handed back, it is hidden and waits for the next request of the
// same original. With a `lifeTime` (seconds, 0: none) it goes back by itself that long after each spawn.
class ObjectPool : public Component {
public:
    Handle<GameObject> original;
    Handle<PoolManager> manager;
    float lifeTime = 0;

    void onEnable();

    // Hides the object and makes it free for reuse; without a manager the object is destroyed instead.
    void returnToPool();
    bool inPool() const { return inPool_; }

private:
    friend class PoolManager;
    bool inPool_ = false;
};

}  // namespace engine
