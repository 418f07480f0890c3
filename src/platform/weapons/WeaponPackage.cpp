#include "platform/weapons/WeaponPackage.h"

#include "platform/scene/Describe.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PoolManager.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/TurretMover.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponSystem.h"

namespace engine {

void describeWeaponPackage() {
    describe<TurretMover>("TurretMover")
        .field("turret", &TurretMover::turret)
        .field("targetTag", &TurretMover::targetTag)
        .field("turnSpeed", &TurretMover::turnSpeed)
        .field("range", &TurretMover::range);
    describe<WeaponController>("WeaponController")
        .field("projectile", &WeaponController::projectile)
        .field("muzzle", &WeaponController::muzzle)
        .field("damage", &WeaponController::damage)
        .field("speed", &WeaponController::speed)
        .field("lifeTime", &WeaponController::lifeTime)
        .op("fire", &WeaponController::fire);
    describe<Projectile>("Projectile")
        .field("damage", &Projectile::damage)
        .field("speed", &Projectile::speed)
        .field("lifeTime", &Projectile::lifeTime)
        .field("shooter", &Projectile::shooter);
    describe<ObjectPool>("ObjectPool")
        .field("original", &ObjectPool::original)
        .field("manager", &ObjectPool::manager)
        .field("lifeTime", &ObjectPool::lifeTime)
        .op("returnToPool", &ObjectPool::returnToPool);
    describe<PoolManager>("PoolManager");
    describe<WeaponSystem>("WeaponSystem").field("poolManager", &WeaponSystem::poolManager);
}

}  // namespace engine
