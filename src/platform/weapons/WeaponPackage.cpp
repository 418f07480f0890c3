/*
 * Registers the weapon components by name, listing the fields and operations that scene files and
 * scripts can reach. It makes no objects; run-time state such as a shot's age or a pool's free
 * lists is left out.
 */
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
        .FIELD(TurretMover, turret)
        .FIELD(TurretMover, targetTag)
        .FIELD(TurretMover, extraTargetTags)
        .FIELD(TurretMover, turnSpeed)
        .FIELD(TurretMover, range);
    // Firing is offered through fire(), which drops the shot pointer that launchShot() returns.
    describe<WeaponController>("WeaponController")
        .FIELD(WeaponController, projectile)
        .FIELD(WeaponController, muzzle)
        .FIELD(WeaponController, damage)
        .FIELD(WeaponController, speed)
        .FIELD(WeaponController, lifeTime)
        .OP(WeaponController, fire);
    describe<Projectile>("Projectile")
        .FIELD(Projectile, damage)
        .FIELD(Projectile, speed)
        .FIELD(Projectile, lifeTime)
        .FIELD(Projectile, shooter);
    // The pooled flag is not listed, as PoolManager has to keep it in step with its free lists.
    describe<ObjectPool>("ObjectPool")
        .FIELD(ObjectPool, original)
        .FIELD(ObjectPool, manager)
        .FIELD(ObjectPool, lifeTime)
        .OP(ObjectPool, returnToPool);
    // Described without fields: its lists fill up through spawning and releasing.
    describe<PoolManager>("PoolManager");
    describe<WeaponSystem>("WeaponSystem").FIELD(WeaponSystem, poolManager);
}

}  // namespace engine
