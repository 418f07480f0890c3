/*
 * Runs the barrier mission through the three functions in kind. create() selects the record,
 * spawns its car and either starts at once or leaves the start until the player boards; start()
 * lists the barriers, arms the car and sets the clock; judge() ends the mission. The state lives
 * in the MissionsManager passed in: tempBarriers holds the barriers still to go, and startTimer
 * tells start() that a mission is already running.
 */
#include "missions/kinds/BarrierKind.h"

#include <cstddef>

#include "hub/GameKit.h"
#include "missions/MissionWorld.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"

using engine::setShown;

const MissionKind BarrierKind::kind{&BarrierKind::create, &BarrierKind::start, &BarrierKind::judge};

// Records of other names have their barriers hidden.
void BarrierKind::create(MissionsManager& m, const std::string& name, bool isProcedural) {
    m.missionTypeOAllLocal = MissionTypeOverall::barrierMission;
    m.tempBarriers.clear();
    m.currentBarrierDestroyed = 0;
    for (const BarrierMission& record : m.barrierMissions) {
        if (record.missionName != name) {
            setShown(record.BarrierParent, false);
            continue;
        }
        m.currentMission = name;
        m.SpawnCarForMission(record.Carspwanpoint);
        // This path starts the mission without asking whether the player is in a vehicle; the
        // procedural path below asks first.
        if (!isProcedural) {
            start(m);
            continue;
        }
        m.startmission = false;
        // On foot, the abort button stays hidden until start() shows it.
        if (GameKit::playerInVehicle()) start(m);
        else if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->AbbortMissionButton, false);
    }
}

void BarrierKind::start(MissionsManager& m) {
    // Makes a repeated call do nothing while the clock runs; otherwise the same barriers would be
    // appended to tempBarriers twice.
    if (m.startTimer) return;
    MissionsUI* ui = MissionsUI::instance.get();
    forEachRecordNamed(m.barrierMissions, m.currentMission, [&](const BarrierMission& record, std::size_t i) {
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        m.currentBarMission = int(i);
        if (ui) {
            setShown(ui->AbbortMissionButton, true);
            setShown(ui->firebutton, true);
        }
        setShown(record.BarrierParent, true);
        MissionWorld::armCarOn(MissionWorld::playerCar(), true);
        if (engine::GameObject* barriers = record.BarrierParent.get()) {
            bool first = true;
            // With three children, the first is shown, the other two are hidden and all three
            // enter tempBarriers, so the progress starts from 0 and 3.
            for (engine::Transform* barrier : barriers->transform().children()) {
                barrier->gameObject().setActive(first);
                m.tempBarriers.emplace_back(&barrier->gameObject());
                first = false;
            }
        }
        m.startTimer = true;
        m.totaltime = record.Missiontime;
        GameKit::showProgress("Barriers ", m.currentBarrierDestroyed, m.tempBarriers.size());
    });
}

// The barriers count currentBarrierDestroyed; currentCheckPoint stays 0, so the mission is won once the
// last barrier has emptied tempBarriers. Either outcome takes the turret off the player's car.
void BarrierKind::judge(MissionsManager& m) {
    auto putAway = [&] {
        // The index is the one start() stored; a negative one or one past the end of the list
        // hides nothing.
        if (m.currentBarMission >= 0 && std::size_t(m.currentBarMission) < m.barrierMissions.size())
            setShown(m.barrierMissions[std::size_t(m.currentBarMission)].BarrierParent, false);
        if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->firebutton, false);
        MissionWorld::armCarOn(MissionWorld::playerCar(), false);
    };
    if (!m.tempBarriers.empty() && m.timeOut()) {
        m.HandleMissionStatusUI(false);
        m.tempBarriers.clear();
        putAway();
        // Lowering this also lets start() accept the next mission.
        m.startTimer = false;
    } else if (m.currentCheckPoint == int(m.tempBarriers.size()) && m.timeLeftToWin()) {
        m.HandleMissionStatusUI(true);
        putAway();
        m.payRunningMission(m.barrierMissions);
        m.startTimer = false;
    }
}
