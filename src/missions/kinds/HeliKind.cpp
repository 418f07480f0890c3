/*
 * Runs two helicopter missions, one with a clock and one without. create sets up the shoot-out
 * from the player's helicopter at once, while a destroyHeli mission goes through start, called
 * directly if the player already sits in a vehicle and otherwise through kind once they board one.
 * Both paths call spawnHeli, which fills tempHelicopters so that its size is the number of kills
 * needed. judge compares currentCheckPoint with that size, and startTimer tells it which rules
 * apply. The hooks at the end give the helicopters' damage code access to the same state.
 */
#include "missions/kinds/HeliKind.h"

#include <cstddef>

#include "helicopter/HeliComponents.h"
#include "helicopter/HeliMissionLink.h"
#include "hub/GameKit.h"
#include "missions/MissionWorld.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/weapons/TurretMover.h"

using engine::GameObject;
using engine::Handle;
using engine::setShown;

const MissionKind HeliKind::kind{&HeliKind::create, &HeliKind::start, &HeliKind::judge};

void HeliKind::create(MissionsManager& m, const std::string& name, bool isProcedural) {
    m.missionTypeOAllLocal = MissionTypeOverall::HeliMission;
    MissionsUI* ui = MissionsUI::instance.get();
    forEachRecordNamed(m.heliMissions, name, [&](const HeliMissions& record, std::size_t i) {
        m.InCarMission = true;
        m.currentMission = name;
        if (isProcedural) {
            // start does its set-up only while startmission is false, so the flag is cleared
            // before start can run, here or on boarding.
            m.startmission = false;
            if (record.missionType != ::missionType::destroyHeli) return;
            if (GameKit::playerInVehicle()) {
                engine::Log::info("elsee");
                start(m);
            } else {
                m.SpawnCarForMission(record.Carspwanpoint);
            }
        } else if (record.missionType == ::missionType::Helishootmission) {
            if (GameObject* point = MissionWorld::secondPlayerPoint()) {
                if (HeliComponents* heli = point->getComponentInParent<HeliComponents>())
                    setShown(heli->weaponturret, true);
                MissionWorld::setTurretMoverEnabled(point->getComponentInParent<engine::TurretMover>(), true);
            }
            m.MissionType = ::missionType::Helishootmission;
            if (ui) {
                setShown(ui->timerText, false);
                MissionWorld::setWidgetShown(ui->HeliHealthSlider, true);
            }
            // This path does not set startTimer, and judge uses its rules without a clock while
            // that flag is false.
            spawnHeli(m, int(i));
            if (ui) {
                setShown(ui->firebutton, true);
                GameKit::showProgress("Enemies ", m.currentCheckPoint, m.tempHelicopters.size());
            }
        }
    });
}

void HeliKind::start(MissionsManager& m) {
    MissionsUI* ui = MissionsUI::instance.get();
    // A second boarding during the mission finds startmission true and skips the set-up, so no
    // second batch of enemies is placed; only the progress text is refreshed.
    if (!m.startmission) {
        forEachRecordNamed(m.heliMissions, m.currentMission, [&](const HeliMissions& record, std::size_t i) {
            m.startTimer = true;
            m.startmission = true;
            m.totaltime = record.Missiontime;
            if (ui) setShown(ui->AbbortMissionButton, true);
            MissionWorld::armCarAbove(MissionWorld::playerCar(), true);
            spawnHeli(m, int(i));
            if (ui) setShown(ui->firebutton, true);
        });
    }
    GameKit::showProgress("Enemies ", m.currentCheckPoint, m.tempHelicopters.size());
}

void HeliKind::spawnHeli(MissionsManager& m, int i) {
    if (i < 0 || std::size_t(i) >= m.heliMissions.size()) return;
    const HeliMissions& record = m.heliMissions[std::size_t(i)];
    engine::World& world = m.world();
    GameObject& holder = world.createObject(m.Helis);
    // Only the first template is used; with none, or an empty handle, placeEnemy returns null and
    // no helicopter appears.
    GameObject* original = record.heliTemplate.empty() ? nullptr : record.heliTemplate.front().get();
    auto placeEnemy = [&](const Handle<GameObject>& point) -> GameObject* {
        if (!original || !point) return nullptr;
        return &world.instantiate(*original, point->transform().position(), original->transform().rotation(),
                                  &holder.transform());
    };
    if (!record.IsGroundedHeli) {
        // Later enemies are placed by the damage handler of the one downed before them.
        bool first = true;
        for (auto& point : record.spawnLocations) {
            setShown(point, true);
            if (first) placeEnemy(point);
            first = false;
            // The manager's own object stands in for each enemy, placed or not, to make the size
            // right: three points give one helicopter, three entries and a goal of three kills.
            // Entries of such a mission must therefore not be hidden or destroyed as if they were
            // helicopters.
            m.tempHelicopters.emplace_back(&m.gameObject());
        }
        return;
    }
    engine::Log::info("came in heli");
    for (auto& point : record.spawnLocations) {
        setShown(point, true);
        // Grounded enemies are all placed now, and the entries follow the order of spawnLocations;
        // a missing point still adds an empty entry.
        m.tempHelicopters.emplace_back(placeEnemy(point));
    }
    // Entry 0 keeps its state and the rest are hidden; an empty list skips the loop.
    for (std::size_t n = 1; n < m.tempHelicopters.size(); ++n) setShown(m.tempHelicopters[n], false);
}

void HeliKind::DeactivateHelipoints(MissionsManager& m) {
    // Works through the holder and not tempHelicopters, whose entries may be the manager itself;
    // without a holder it does nothing.
    if (GameObject* holder = m.world().find(m.Helis)) MissionWorld::setChildrenShown(Handle<GameObject>(holder), false);
}

// currentCheckPoint counts the enemies shot down, tempHelicopters holds one entry per enemy. With the clock
// (destroyHeli, from a car's turret) the mission is won or lost; without it (Helishootmission, from the
// player's helicopter) it can only be won: losing the helicopter reloads the scene.
void HeliKind::judge(MissionsManager& m) {
    MissionsUI* ui = MissionsUI::instance.get();
    auto hideHealth = [&] {
        if (ui) MissionWorld::setWidgetShown(ui->HeliHealthSlider, false);
    };
    const int enemies = int(m.tempHelicopters.size());
    if (m.startTimer) {
        // With three enemies, two kills at time-out lose and three kills with time left win; in
        // other cases the else returns, so the reset below runs only after an outcome.
        if (m.currentCheckPoint < enemies && m.timeOut()) {
            hideHealth();
            DeactivateHelipoints(m);
            m.HandleMissionStatusUI(false);
            // A player on foot is not attached to the car, so the car is looked up by its name
            // instead.
            if (!GameKit::playerInVehicle()) MissionWorld::armCarOn(m.world().find(m.CarName), false);
            else MissionWorld::armCarAbove(MissionWorld::playerPoint(), false);
            m.tempHelicopters.clear();
        } else if (m.currentCheckPoint == enemies && m.timeLeftToWin()) {
            DeactivateHelipoints(m);
            m.HandleMissionStatusUI(true);
            hideHealth();
            m.payRunningMission(m.heliMissions);
            MissionWorld::armCarAbove(MissionWorld::playerPoint(), false);
        } else {
            return;
        }
        m.startTimer = false;
        m.startmission = false;
        m.InCarMission = false;
        m.currentCheckPoint = 0;
        MissionWorld::freeCursor();
        return;
    }
    if (m.currentCheckPoint != enemies) return;
    DeactivateHelipoints(m);
    m.HandleMissionStatusUI(true);
    hideHealth();
    m.payRunningMission(m.heliMissions);
    // Undoes what create switched on: the turret and its mover, found here on the root object
    // above the player point.
    if (GameObject* point = MissionWorld::playerPoint()) {
        GameObject& helicopter = point->transform().root().gameObject();
        if (HeliComponents* heli = helicopter.getComponent<HeliComponents>()) setShown(heli->weaponturret, false);
        MissionWorld::setTurretMoverEnabled(helicopter.getComponent<engine::TurretMover>(), false);
    }
    m.startmission = false;
    m.InCarMission = false;
    m.currentCheckPoint = 0;
    MissionWorld::freeCursor();
    hideHealth();
}

// The helicopters' damage counts its kills and brings in the next enemy through these.
INSTALL_STATICS(HeliKind) {
    // The hooks that need the manager or the UI look it up when called, not when installed, so
    // they follow the current instance and give null, or make no call, when there is none.
    HeliMissionLink& link = HeliMissionLink::hooks;
    link.killCounter = [] { return &MissionProgress::currentCheckPoint; };
    link.enemies = []() -> std::vector<Handle<GameObject>>* {
        MissionsManager* m = MissionsManager::instance.get();
        return m ? &m->tempHelicopters : nullptr;
    };
    link.forEachCurrentRecord = [](const HeliMissionLink::Record& each) {
        MissionsManager* m = MissionsManager::instance.get();
        if (!m) return;
        for (const HeliMissions& record : m->heliMissions)
            if (record.missionName == m->currentMission)
                each(record.heliTemplate.empty() ? nullptr : record.heliTemplate.front().get(), record.spawnLocations);
    };
    link.healthBar = []() -> engine::Slider* {
        MissionsUI* ui = MissionsUI::instance.get();
        return ui ? ui->HeliHealthSlider.get() : nullptr;
    };
    link.failedText = []() -> engine::Text* {
        MissionsUI* ui = MissionsUI::instance.get();
        return ui ? ui->missionFailedText.get() : nullptr;
    };
    link.fireButton = []() -> GameObject* {
        MissionsUI* ui = MissionsUI::instance.get();
        return ui ? ui->firebutton.get() : nullptr;
    };
}
