/*
 * Times an object's stay in the world and sends it back to its manager.
 */
#include "platform/weapons/ObjectPool.h"

#include "platform/core/World.h"
#include "platform/weapons/PoolManager.h"

namespace engine {

void ObjectPool::onEnable() {
    // Cancelling first keeps a timer from an earlier enable from ending this one.
    cancelInvoke("returnToPool");
    if (lifeTime > 0)
        invoke(
            "returnToPool", [this] { returnToPool(); }, lifeTime);
}

void ObjectPool::returnToPool() {
    if (inPool_) return;
    if (PoolManager* pool = manager.get()) pool->release(gameObject());
    else world().destroy(gameObject());
}

}  // namespace engine
