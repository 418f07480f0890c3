#include "objectives/MycheckPointObj.h"

#include "hub/GameKit.h"
#include "menus/SoundManger.h"
#include "missions/MissionsManager.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

void MycheckPointObj::onTriggerEnter(engine::Collider& other) {
    if (!GameKit::isCarOrOnFoot(other.gameObject())) return;
    MissionsManager* manager = MissionsManager::instance.get();
    if (!manager) return;
    auto& gates = manager->tempcheckpoints;
    const int next = MissionsManager::currentCheckPoint;
    if (next < 0 || std::size_t(next) >= gates.size() || gates[std::size_t(next)].get() != &gameObject()) return;
    if (SoundManger* sounds = SoundManger::instance.get())
        if (engine::AudioSource* effects = sounds->ingameSounds.get()) effects->volume = 0.5f;
    GameKit::playSound(SoundType::checkpoint);
    if (std::size_t(next + 1) < gates.size())
        if (engine::GameObject* following = gates[std::size_t(next + 1)].get()) following->setActive(true);
    MissionsManager::currentCheckPoint += 1;
}

void MycheckPointObj::onTriggerExit(engine::Collider& other) {
    if (!GameKit::isCarOrOnFoot(other.gameObject())) return;
    MissionsManager* manager = MissionsManager::instance.get();
    std::size_t total = manager ? manager->tempcheckpoints.size() : 0;
    GameKit::showProgress("Check point ", MissionsManager::currentCheckPoint, total);
    if (manager && std::size_t(MissionsManager::currentCheckPoint) == total) manager->tempcheckpoints.clear();
    gameObject().setActive(false);
}

DESCRIBE_COMPONENT(MycheckPointObj) { engine::describe<MycheckPointObj>("MycheckPointObj"); }
