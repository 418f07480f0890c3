#pragma once
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// What the helicopters' damage reaches of the running helicopter mission and its HUD, which live in the
// missions folder above this one; that folder's module call fills these, and every fresh start again.
// Unset, each does nothing and answers no.
struct HeliMissionLink {
    using Record = std::function<void(engine::GameObject* heliTemplate,
                                      const std::vector<engine::Handle<engine::GameObject>>& spawnLocations)>;

    int* (*killCounter)() = nullptr;                                          // the mission manager's currentCheckPoint
    std::vector<engine::Handle<engine::GameObject>>* (*enemies)() = nullptr;  // its tempHelicopters
    // Calls back with every heliMissions record named as the current mission.
    void (*forEachCurrentRecord)(const Record& each) = nullptr;
    engine::Slider* (*healthBar)() = nullptr;       // the mission HUD's HeliHealthSlider
    engine::Text* (*failedText)() = nullptr;        // the mission HUD's missionFailedText
    engine::GameObject* (*fireButton)() = nullptr;  // the mission HUD's firebutton

    static HeliMissionLink hooks;
};
