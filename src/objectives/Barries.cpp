/*
 * Counts bullet hits down to a break and moves the barrier mission on. A bullet's collision lowers
 * the health of this barrier alone; the hit that brings it to 0 raises the counter shared through
 * MissionProgress. That counter serves both as the number on the progress label and as the index
 * of the next barrier in the running mission's list.
 */
#include "objectives/Barries.h"

#include "hub/GameKit.h"
#include "objectives/MissionProgress.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Describe.h"

void Barries::onEnable() { CurentHealth = totalHealth; }

void Barries::onDisable() { CurentHealth = totalHealth; }

void Barries::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag("Bullet") || Shootable) return;
    takeDamage(damagerate);
}

void Barries::takeDamage(int amount) {
    CurentHealth -= amount;
    // With the default values the health goes 75, 50, 25, 0, so the fourth hit gets past this
    // line.
    if (CurentHealth != 0) return;
    const engine::Transform& at = transform();
    if (engine::GameObject* effect = Effect.get()) world().instantiate(*effect, at.position(), at.rotation());
    MissionProgress::currentBarrierDestroyed += 1;
    const int broken = MissionProgress::currentBarrierDestroyed;
    MissionProgress* mission = MissionProgress::running.get();
    if (mission) {
        auto& barriers = mission->tempBarriers;
        const int total = int(barriers.size());
        // The counter has already gone up, so it is the index of the next barrier: after the first
        // break of three, broken is 1 and barriers[1] appears. After the last one broken equals
        // total and there is nothing left to show.
        if (broken < total) engine::setShown(barriers[std::size_t(broken)], true);
        GameKit::showProgress("Barriers ", broken, total);
        if (broken == total) barriers.clear();
    } else {
        GameKit::showProgress("Barriers ", broken, 0);
    }
    gameObject().setActive(false);
}

DESCRIBE_COMPONENT(Barries) {
    engine::describe<Barries>("Barries")
        .FIELD(Barries, Shootable)
        .FIELD(Barries, damagerate)
        .FIELD(Barries, totalHealth)
        .FIELD(Barries, Effect);
}
