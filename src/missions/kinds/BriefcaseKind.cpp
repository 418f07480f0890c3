/*
 * Runs the briefcase mission through the three functions in kind. create() picks the record and
 * spawns its car, and a procedural mission then plays a cut scene, after which cutScene() calls
 * start() if the player is in a vehicle. start() puts the briefcase into the world and sets the
 * clock; judge() finds that object by type and decides from its destroyed flag and the time.
 * Mission state is kept in the MissionsManager, which has to outlive the cut scene because the
 * routine holds a reference to it.
 */
#include "missions/kinds/BriefcaseKind.h"

#include <cstddef>

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "objectives/breifCase.h"
#include "platform/core/World.h"
#include "vehicles/CarRadio.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::Handle;
using engine::setShown;

const MissionKind BriefcaseKind::kind{&BriefcaseKind::create, &BriefcaseKind::start, &BriefcaseKind::judge};

void BriefcaseKind::create(MissionsManager& m, const std::string& name, bool isProcedural) {
    m.missionTypeOAllLocal = MissionTypeOverall::simpleBreifCase;
    forEachRecordNamed(m.SimpleBreifCaseMission, name, [&](const SimpleBreifCase& record, std::size_t) {
        m.currentMission = name;
        m.SpawnCarForMission(record.Carspawnpoint);
        // A mission that is not procedural goes no further here: no cut scene, no clock and no
        // call of start().
        if (!isProcedural) return;
        m.startRoutine(m.PlayeCutScene(record.camera));
        setShown(record.location, true);
        if (GameControl* hub = GameControl::manager.get()) setShown(hub->MiniMap, false);
        if (MissionsUI* ui = MissionsUI::instance.get()) {
            // Hidden for the length of the cut scene. cutScene() brings the clock label back only
            // if the player is in a vehicle by then.
            setShown(ui->timerText, false);
            setShown(ui->InfoButton, false);
            setShown(ui->AbbortMissionButton, false);
        }
    });
}

// The camera handle is taken by value, so the routine has its own copy across the wait.
engine::Routine BriefcaseKind::cutScene(MissionsManager& m, Handle<GameObject> cam) {
    GameControl* hub = GameControl::manager.get();
    const bool inVehicle = GameKit::playerInVehicle();
    if (inVehicle) {
        if (hub) {
            setShown(hub->VehicalControl, false);
            setShown(hub->getInVehicle, false);
        }
        CarRadio::stopSongs();
    } else if (hub) {
        setShown(hub->playercontrol, false);
    }
    setShown(cam, true);
    co_await engine::WaitForSeconds(22);

    // The hub may have gone during the 22 seconds, so the pointer from before the wait is not
    // reused. The vehicle question is asked again below, since that answer may be out of date too.
    hub = GameControl::manager.get();
    MissionsUI* ui = MissionsUI::instance.get();
    if (hub) setShown(hub->Fadder, true);
    setShown(cam, false);
    if (ui) {
        setShown(ui->InfoButton, true);
        setShown(ui->AbbortMissionButton, true);
    }
    if (hub) setShown(hub->MiniMap, true);
    if (GameKit::playerInVehicle()) {
        if (hub) setShown(hub->VehicalControl, true);
        if (CarRadio* radio = CarRadio::instance.get())
            if (engine::AudioSource* audio = radio->carAudio.get()) audio->play();
    } else if (hub) {
        setShown(hub->playercontrol, true);
    }
    m.startmission = false;
    if (GameKit::playerInVehicle()) {
        // Called before the label is shown, so the clock is already set when it appears.
        start(m);
        if (ui) setShown(ui->timerText, true);
    } else if (ui) {
        // The mission waits for the player to board a car, which starts it.
        setShown(ui->AbbortMissionButton, false);
    }
}

void BriefcaseKind::start(MissionsManager& m) {
    // While the clock runs a repeated call does nothing; otherwise it would place a second
    // briefcase.
    if (m.startTimer) return;
    forEachRecordNamed(m.SimpleBreifCaseMission, m.currentMission, [&](const SimpleBreifCase& record, std::size_t) {
        setShown(record.location, true);
        DriveVehicle::ShowCarArrow(record.location, true);
        if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->AbbortMissionButton, true);
        m.SpawnCarForMission(record.Carspawnpoint);
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        // This makes the object that judge() looks for. The location is tested as well because it
        // gives the position.
        if (record.Breifcase && record.location)
            m.world().instantiate(*record.Breifcase, record.location->transform().position(), engine::kQuatIdentity);
        m.startTimer = true;
        m.totaltime = record.Missiontime;
    });
}

// Nothing while no briefcase lies in the world. A won mission leaves the clock to stop itself.
void BriefcaseKind::judge(MissionsManager& m) {
    breifCase* briefcase = m.world().findObjectOfType<breifCase>();
    if (!briefcase) return;
    forEachRecordNamed(m.SimpleBreifCaseMission, m.currentMission, [&](const SimpleBreifCase& record, std::size_t) {
        if (m.missionTypeOAllLocal != MissionTypeOverall::simpleBreifCase) return;  // ended for an earlier record
        // destroyed is a flag on a component still in the world, so a briefcase can count as taken
        // while its object can still be found.
        if (briefcase->destroyed && m.timeLeftToWin()) {
            m.HandleMissionStatusUI(true);
            m.payRunningMission(m.SimpleBreifCaseMission);
            setShown(record.location, false);
        } else if (!briefcase->destroyed && m.timeOut()) {
            m.world().destroy(briefcase->gameObject());
            m.HandleMissionStatusUI(false);
            setShown(record.location, false);
            m.startTimer = false;
        } else if (briefcase->destroyed && m.timeOut() && briefcase->gameObject().activeSelf()) {
            // The briefcase was taken and the clock has since run out: this only tidies up,
            // showing no result and paying no reward.
            m.world().destroy(briefcase->gameObject());
            setShown(record.location, false);
            m.startTimer = false;
        }
    });
}
