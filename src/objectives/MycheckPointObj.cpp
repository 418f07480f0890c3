/*
 * Takes the player through a row of gates in order. Entering the gate whose index equals the
 * shared counter plays the sound, shows the gate after it and raises the counter. Leaving writes
 * the label from that counter, empties the list once all gates are passed and hides the gate left
 * behind.
 */
#include "objectives/MycheckPointObj.h"

#include "hub/GameKit.h"
#include "objectives/MissionProgress.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

void MycheckPointObj::onTriggerEnter(engine::Collider& other) {
    if (!GameKit::isCarOrOnFoot(other.gameObject())) return;
    MissionProgress* manager = MissionProgress::running.get();
    if (!manager) return;
    auto& gates = manager->tempcheckpoints;
    const int next = MissionProgress::currentCheckPoint;
    // After two passed gates next is 2 and only gates[2] is accepted. The range is tested before
    // the element is read, because the list is emptied after the last gate while the counter keeps
    // its value.
    if (next < 0 || std::size_t(next) >= gates.size() || gates[std::size_t(next)].get() != &gameObject()) return;
    GameKit::setEffectsVolume(0.5f);
    GameKit::playSound(SoundType::checkpoint);
    if (std::size_t(next + 1) < gates.size())
        if (engine::GameObject* following = gates[std::size_t(next + 1)].get()) following->setActive(true);
    // Raised on entry, so that the label written on exit already includes this gate.
    MissionProgress::currentCheckPoint += 1;
}

void MycheckPointObj::onTriggerExit(engine::Collider& other) {
    if (!GameKit::isCarOrOnFoot(other.gameObject())) return;
    MissionProgress* manager = MissionProgress::running.get();
    std::size_t total = manager ? manager->tempcheckpoints.size() : 0;
    GameKit::showProgress("Check point ", MissionProgress::currentCheckPoint, total);
    if (manager && std::size_t(MissionProgress::currentCheckPoint) == total) manager->tempcheckpoints.clear();
    gameObject().setActive(false);
}

DESCRIBE_COMPONENT(MycheckPointObj) { engine::describe<MycheckPointObj>("MycheckPointObj"); }
