/*
 * Takes a copy of the template from the weapon system, fits it with what a shot needs, and
 * launches it.
 */
#include "platform/weapons/WeaponController.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/WeaponSystem.h"

namespace engine {

GameObject* WeaponController::launchShot() {
    GameObject* original = projectile.get();
    if (!original) return nullptr;
    const Transform& from = muzzle ? muzzle->transform() : transform();
    GameObject& shot = WeaponSystem::spawn(*original, from.position(), from.rotation());
    shot.setTag("Bullet");
    // Gravity is switched off just for a body added here; a template's own body keeps its setting.
    if (!shot.getComponent<Rigidbody>()) shot.addComponent<Rigidbody>().useGravity = false;
    Projectile* flight = shot.getComponent<Projectile>();
    if (!flight) flight = &shot.addComponent<Projectile>();
    flight->damage = damage;
    flight->speed = speed;
    flight->lifeTime = lifeTime;
    flight->shooter = &transform().root().gameObject();
    // Launching comes last because it turns the speed set above into velocity.
    flight->launch();
    return &shot;
}

}  // namespace engine
