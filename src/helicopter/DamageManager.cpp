/*
 * Carries a hit through to its results: a sound, lower hit points, the health bar and, at 0, the
 * kill count, the next enemy, the progress display and the removal of the wreck. The mission's
 * counter, enemy list and labels are reached through optional hooks in HeliMissionLink, so each
 * hook is tested before it is called. awake must settle isPlayer first, because start and
 * ApplyDamage read it.
 */
#include "helicopter/DamageManager.h"

#include <string>

#include "helicopter/HeliMissionLink.h"
#include "hub/GameKit.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/WeaponSystem.h"

using engine::GameObject;

namespace {
const HeliMissionLink& link() { return HeliMissionLink::hooks; }

void showHealth(int hp) {
    if (!link().healthBar) return;
    if (engine::Slider* bar = link().healthBar()) bar->setValue(float(hp));
}
}  // namespace

void DamageManager::awake() {
    objPool = gameObject().getComponent<engine::ObjectPool>();
    isPlayer = gameObject().compareTag("Player");
}

void DamageManager::start() {
    body_ = gameObject().getComponent<engine::Rigidbody>();
    if (isPlayer) showHealth(HP);
}

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0) return;
    if (!HitSound.empty()) {
        // The empty check above is needed: without clips there is no valid index to pick.
        const int pick = engine::Random::range(0, int(HitSound.size()));
        engine::Audio::playClipAtPoint(HitSound[std::size_t(pick)], transform().position());
    }
    HP -= damage;
    if (isPlayer) showHealth(HP);
    if (HP != 0) return;
    int* kills = link().killCounter ? link().killCounter() : nullptr;
    std::vector<engine::Handle<GameObject>>* enemies = link().enemies ? link().enemies() : nullptr;
    // The count after this kill is also the index of the next enemy. With 3 enemies the first kill
    // gives 1 and brings in entry 1; the third gives 3, which is not below 3, so nobody follows.
    const int killed = kills ? ++*kills : 0;
    tempCounter = enemies ? int(enemies->size()) : 0;
    // This test also guards the pointer: without an enemy list tempCounter is 0, and a count of 0
    // or more is not below it.
    if (killed < tempCounter) {
        if (!IsGroundedHeli) SpawnOtherHeliOnDestroy(killed);
        else engine::setShown((*enemies)[std::size_t(killed)], true);
    }
    GameKit::showProgress("Enemies ", killed, tempCounter);
    if (isPlayer) startRoutine(PlayerDied());
    Dead();
}

void DamageManager::SpawnOtherHeliOnDestroy(int ind) {
    if (!link().forEachCurrentRecord) return;
    link().forEachCurrentRecord([&](GameObject* heliTemplate, const std::vector<engine::Handle<GameObject>>& spawns) {
        // A record without a template, or without a spawn point at this index, is skipped. The new
        // helicopter takes its position from the spawn point but its rotation from the template.
        if (!heliTemplate || ind < 0 || std::size_t(ind) >= spawns.size() || !spawns[std::size_t(ind)]) return;
        world().instantiate(*heliTemplate, spawns[std::size_t(ind)]->transform().position(),
                            heliTemplate->transform().rotation());
        engine::Log::info(std::to_string(ind));
    });
}

void DamageManager::Dead() {
    engine::Transform& self = transform();
    // The effect takes over the wreck's position and rotation, so it is made before the object
    // goes.
    if (GameObject* effect = Effect.get()) {
        if (!engine::WeaponSystem::instance) world().instantiate(*effect, self.position(), self.rotation());
        else engine::WeaponSystem::spawn(*effect, self.position(), self.rotation());
    }
    GameObject& object = gameObject();
    if (engine::ObjectPool* pool = objPool.get()) pool->returnToPool();
    else world().destroy(object);
    object.sendMessage("OnDead");
}

// There is no wait inside: once it runs, it goes through to the reload in one go. co_return is
// what makes the function a coroutine.
engine::Routine DamageManager::PlayerDied() {
    GameKit::playSound(SoundType::MFail);
    if (link().failedText)
        if (engine::Text* text = link().failedText()) text->gameObject().setActive(true);
    world().reloadActiveScene();
    co_return;
}

DESCRIBE_COMPONENT(DamageManager) {
    engine::describe<DamageManager>("DamageManager")
        .FIELD(DamageManager, HitSound)
        .FIELD(DamageManager, Effect)
        .FIELD(DamageManager, HP)
        .FIELD(DamageManager, objPool)
        .FIELD(DamageManager, IsGroundedHeli)
        .FIELD(DamageManager, tempCounter)
        .FIELD(DamageManager, isPlayer)
        .OP(DamageManager, ApplyDamage)
        .OP(DamageManager, SpawnOtherHeliOnDestroy)
        .OP(DamageManager, Dead);
}
