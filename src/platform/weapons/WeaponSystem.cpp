/*
 * Gives weapon code static calls to make and remove objects without knowing whether a pool exists.
 * Both fall back to plain creation and destruction, so they also work without a WeaponSystem in
 * the world.
 */
#include "platform/weapons/WeaponSystem.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PoolManager.h"

namespace engine {

Handle<WeaponSystem> WeaponSystem::instance;

void WeaponSystem::awake() {
    // The system that woke last becomes the instance.
    instance = this;
    if (!poolManager) {
        PoolManager* pool = gameObject().getComponent<PoolManager>();
        poolManager = pool ? pool : &gameObject().addComponent<PoolManager>();
    }
}

GameObject& WeaponSystem::spawn(GameObject& original, Vec3 position, Quat rotation) {
    if (WeaponSystem* system = instance.get())
        if (PoolManager* pool = system->poolManager.get()) return pool->spawn(original, position, rotation);
    return World::current().instantiate(original, position, rotation);
}

void WeaponSystem::remove(GameObject& object) {
    // Membership decides, not the singleton, so a pooled copy goes back to its own manager.
    if (ObjectPool* member = object.getComponent<ObjectPool>()) member->returnToPool();
    else object.world().destroy(object);
}

RESET_STATICS(WeaponSystem) { WeaponSystem::instance.reset(); }

}  // namespace engine
