/*
 * Launches the missile with one push and books its removal in start, then ends it early if it hits
 * something first.
 */
#include "helicopter/MissileMover.h"

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

void MissileMover::start() {
    world().destroy(gameObject(), float(Lifetime));
    // An impulse is divided by the mass, so a Speed of 80 gives a body of mass 2 a speed of 40.
    // Without a body the lifetime still runs.
    if (engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>())
        body->addForce(transform().forward() * Speed, engine::ForceMode::Impulse);
}

void MissileMover::onCollisionEnter(const engine::Collision& collision) {
    if (engine::GameObject* effect = collisionEffect.get()) {
        // A collision can arrive without contact points; the missile's own position then stands
        // in, as front() needs a non-empty list.
        const engine::Vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
        engine::GameObject& copy = world().instantiate(*effect, at, transform().rotation());
        world().destroy(copy, 2);
    }
    world().destroy(gameObject());
}

DESCRIBE_COMPONENT(MissileMover) {
    engine::describe<MissileMover>("MissileMover")
        .FIELD(MissileMover, Lifetime)
        .FIELD(MissileMover, Speed)
        .FIELD(MissileMover, damage)
        .FIELD(MissileMover, collisionEffect);
}
