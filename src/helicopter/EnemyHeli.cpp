/*
 * Turns an enemy helicopter towards its target on every frame and fires its weapon on a timer.
 * update asks target for the helicopter being flown, or else for the tagged object remembered in
 * player_. nextShot_ paces both the shots and, while there is no target, the repeated search for
 * one.
 */
#include "helicopter/EnemyHeli.h"

#include <glm/geometric.hpp>

#include "helicopter/HeliController1.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/weapons/WeaponController.h"

void EnemyHeli::start() {
    player_ = world().findWithTag("Player");
    // With the default values the first shot falls due 2.5 to 4 seconds after the start.
    nextShot_ = engine::Time::time() + fireInterval + engine::Random::range(0.f, fireJitter);
}

engine::GameObject* EnemyHeli::target() {
    if (HeliController1* flown = HeliController1::flying()) return &flown->gameObject();
    return player_.get();
}

void EnemyHeli::update() {
    engine::GameObject* aim = target();
    const double now = engine::Time::time();
    if (!aim && now >= nextShot_) {
        // Looked up only at shot times, never every frame.
        player_ = world().findWithTag("Player");
        nextShot_ = now + fireInterval;
        return;
    }
    if (!aim) return;
    engine::Transform& self = transform();
    engine::Vec3 toTarget = aim->transform().position() - self.position();
    // Leaving out the height difference keeps the hull level, so it only yaws. At 40 degrees per
    // second a half turn takes 4.5 seconds.
    const engine::Vec3 flatToTarget{toTarget.x, 0, toTarget.z};
    if (glm::length(flatToTarget) > 0.01f)
        self.setRotation(engine::rotateTowards(self.rotation(), engine::lookRotation(flatToTarget),
                                               turnSpeed * engine::Time::deltaTime()));
    if (now < nextShot_) return;
    // The timer moves on before the weapon and range tests, so a turn with the target out of range
    // uses up its interval too.
    nextShot_ = now + fireInterval + engine::Random::range(0.f, fireJitter);
    engine::WeaponController* gun = weapon.get();
    if (!gun || glm::length(toTarget) > range) return;
    engine::Transform& muzzle = gun->muzzle ? gun->muzzle->transform() : gun->transform();
    const engine::Vec3 off{engine::Random::range(-aimSpread, aimSpread), engine::Random::range(-aimSpread, aimSpread),
                           0};
    // Multiplying on the right applies the spread relative to the aimed direction. An error of 2
    // degrees is about 0.7 metres at a distance of 20 metres and 5.2 metres at 150.
    muzzle.setRotation(engine::lookRotation(toTarget) * engine::eulerToQuat(off));
    gun->launchShot();
}

DESCRIBE_COMPONENT(EnemyHeli) {
    engine::describe<EnemyHeli>("EnemyHeli")
        .FIELD(EnemyHeli, weapon)
        .FIELD(EnemyHeli, range)
        .FIELD(EnemyHeli, turnSpeed)
        .FIELD(EnemyHeli, fireInterval)
        .FIELD(EnemyHeli, fireJitter)
        .FIELD(EnemyHeli, aimSpread);
}
