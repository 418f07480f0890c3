/*
 * Runs a shot from launch to removal, by hit or by age. launch() sets the velocity and remembers
 * it in flight_, update() counts the age, and onCollisionEnter() deals the damage. The spent_ flag
 * ends the shot's life once, whichever comes first, and is cleared again when a pooled shot is
 * reused.
 */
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
    flight_ = transform().forward() * speed;
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
        body->velocity = flight_;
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
    // Comparing roots spares the whole hierarchy of the shooter, not just the object that fired.
    if (GameObject* own = shooter.get(); own && &hit->transform().root() == &own->transform().root()) return;
    if (hit->getComponent<Projectile>()) {
        // Two shots meeting knock each other off their lines; each goes on as it was launched.
        if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
            body->velocity = flight_;
            body->angularVelocity = kVecZero;
        }
        return;
    }
    // Marked before the message goes out, so a further contact cannot deal damage again.
    spent_ = true;
    const Value amount = damage;
    // The body's object is tried just when the hit object reports no receiver, which avoids double
    // damage.
    if (hit->sendMessage("ApplyDamage", amount) == 0)
        if (Rigidbody* body = collision.rigidbody.get(); body && &body->gameObject() != hit)
            body->gameObject().sendMessage("ApplyDamage", amount);
    WeaponSystem::remove(gameObject());
}

}  // namespace engine
