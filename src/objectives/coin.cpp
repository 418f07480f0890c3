/*
 * Handles the pickup of one coin: effect and sound, then the count, the progress display and the
 * removal of the object. The count is the static checkpoint counter of MissionProgress, which
 * passenger pickups advance too, and the total is the length of the running mission's coin list.
 */
#include "objectives/coin.h"

#include "hub/GameKit.h"
#include "objectives/MissionProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

void coin::onTriggerEnter(engine::Collider& other) {
    if (!GameKit::isCarOrOnFoot(other.gameObject())) return;
    if (engine::GameObject* effect = particle.get())
        world().instantiate(*effect, transform().position(), transform().rotation());
    if (engine::AudioSource* sound = gameObject().getComponent<engine::AudioSource>()) sound->play();
    MissionProgress::currentCheckPoint += 1;
    MissionProgress* manager = MissionProgress::running.get();
    std::size_t total = manager ? manager->tempCoins.size() : 0;
    GameKit::showProgress("Collected Coins ", MissionProgress::currentCheckPoint, total);
    // With five coins listed, the fifth pickup brings the counter to 5 and empties the list; the
    // total was read beforehand, so the display still gets 5 of 5.
    if (manager && std::size_t(MissionProgress::currentCheckPoint) == total) manager->tempCoins.clear();
    world().destroy(gameObject());
}

DESCRIBE_COMPONENT(coin) { engine::describe<coin>("coin").FIELD(coin, particle); }
