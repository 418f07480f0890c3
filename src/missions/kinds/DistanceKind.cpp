#include "missions/kinds/DistanceKind.h"

#include <cstddef>

#include "hub/GameKit.h"
#include "missions/MissionWorld.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "objectives/DistanceCalculator.h"

using engine::GameObject;
using engine::setShown;

const MissionKind DistanceKind::kind{&DistanceKind::create, nullptr, &DistanceKind::judge};

void DistanceKind::create(MissionsManager& m, const std::string& name, bool) {
    m.missionTypeOAllLocal = MissionTypeOverall::distanceMission;
    forEachRecordNamed(m.DistanceMissions, name, [&](const DistanceMission& record, std::size_t) {
        m.SpawnCarForMission(record.Carspwanpoint);
        m.currentMission = name;
        m.CollisionChances = record.CollisionChances;
        if (MissionsUI* ui = MissionsUI::instance.get()) {
            setShown(ui->timerText, false);
            GameKit::showProgress("Hits : ", 0, m.CollisionChances);
        }
        if (GameObject* car = MissionWorld::playerCarRoot())
            if (DistanceCalculator* counter = car->getComponent<DistanceCalculator>()) {
                counter->distanceTravelled = 0;
                counter->collisions = 0;
                counter->setEnabled(true);
            }
    });
}

// Judged only while the player drives a car: the second player point's root tagged "Vehicle". The car's
// distance counter shows its label again after every per-frame update. The mission is lost once its hits
// reach the allowance, also when they pass it between two frames or in the 3 km frame.
void DistanceKind::judge(MissionsManager& m) {
    GameObject* car = MissionWorld::playerCarRoot();
    if (!car || !car->compareTag("Vehicle")) return;
    if (MissionsUI* ui = MissionsUI::instance.get()) {
        engine::setLabel(ui->distanceTravelledText, "");
        setShown(ui->distanceTravelledObj, false);
    }
    DistanceCalculator* counter = car->getComponent<DistanceCalculator>();
    if (!counter) return;
    if (counter->distanceTravelled >= distanceToDriveKm && counter->collisions < m.CollisionChances) {
        counter->setEnabled(false);
        m.HandleMissionStatusUI(true);
        m.startmission = false;
        m.payRunningMission(m.DistanceMissions);
    } else if (counter->collisions >= m.CollisionChances) {
        counter->setEnabled(false);
        m.HandleMissionStatusUI(false);
        m.startmission = false;
    }
}
