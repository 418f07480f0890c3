#include "platform/weapons/Projectile.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/weapons/WeaponSystem.h"

namespace engine {

void Projectile::onEnable() {
    age_ = 0;
    spent_ = false;
}

void Projectile::launch() {
    onEnable();
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
        body->velocity = transform().forward() * speed;
        body->angularVelocity = kVecZero;
    }
}

void Projectile::update() {
    if (spent_) return;
    age_ += Time::deltaTime();
    if (age_ >= lifeTime) {
        spent_ = true;
        WeaponSystem::remove(gameObject());
    }
}

void Projectile::onCollisionEnter(const Collision& collision) {
    if (spent_) return;
    GameObject* hit = collision.gameObject.get();
    if (!hit) return;
    if (GameObject* own = shooter.get(); own && &hit->transform().root() == &own->transform().root()) return;
    spent_ = true;
    const Value amount = damage;
    if (hit->sendMessage("ApplyDamage", amount) == 0)
        if (Rigidbody* body = collision.rigidbody.get(); body && &body->gameObject() != hit)
            body->gameObject().sendMessage("ApplyDamage", amount);
    WeaponSystem::remove(gameObject());
}

}  // namespace engine
