/*
 * Sets up and judges a gate race. create collects the gates under the record's parent in
 * tempcheckpoints, and judge takes that list as the state of play: empty with time left is a win,
 * gates remaining at time-out is a loss. Both outcomes stop the clock through startTimer.
 */
#include "missions/kinds/CheckpointsKind.h"

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "vehicles/CarRadio.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::setShown;

const MissionKind CheckpointsKind::kind{&CheckpointsKind::create, nullptr, &CheckpointsKind::judge};

void CheckpointsKind::create(MissionsManager& m, const std::string& name, bool) {
    m.tempcheckpoints.clear();
    m.missionTypeOAllLocal = MissionTypeOverall::checkpointsMission;
    m.currentCheckPoint = 0;
    MissionsUI* ui = MissionsUI::instance.get();
    forEachRecordNamed(m.checkPointsMissions, name, [&](const CheckPointsMission& record, std::size_t) {
        m.currentMission = name;
        setShown(record.checkpointsParent, true);
        DriveVehicle::DisableCarComponents(false, record.Startpoint);
        if (GameControl* hub = GameControl::manager.get()) setShown(hub->Fadder, true);
        if (ui) setShown(ui->Counter321, true);
        CarRadio::stopSongs();
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        if (GameObject* gates = record.checkpointsParent.get()) {
            bool first = true;
            // Gates join the list in child order and only the first is switched on: with three
            // children the list holds three entries and gates two and three start hidden.
            for (engine::Transform* gate : gates->transform().children()) {
                m.tempcheckpoints.emplace_back(&gate->gameObject());
                gate->gameObject().setActive(first);
                first = false;
            }
        }
        // The list must be filled by now, as its size is the total shown beside the count of zero.
        GameKit::showProgress("Check point ", m.currentCheckPoint, m.tempcheckpoints.size());
        m.startTimer = true;
        m.totaltime = record.Missiontime;
    });
}

void CheckpointsKind::judge(MissionsManager& m) {
    if (!m.tempcheckpoints.empty() && m.timeOut()) {
        for (auto& gate : m.tempcheckpoints) setShown(gate, false);
        m.HandleMissionStatusUI(false);
        m.tempcheckpoints.clear();
        m.startTimer = false;
    } else if (m.tempcheckpoints.empty() && m.timeLeftToWin()) {
        m.HandleMissionStatusUI(true);
        m.payRunningMission(m.checkPointsMissions);
        m.startTimer = false;
    }
}
