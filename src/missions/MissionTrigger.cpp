/*
 * Turns a body entering a mission spot's trigger volume into an offer in the shared popup, and the
 * player's click into a running mission. onTriggerEnter sorts arrivals by tag and by whether the
 * player sits in a vehicle, then offers at once, offers after a delay or shows a note. Both ways
 * of offering fill the labels and bind the shared buttons to this spot, so old listeners have to
 * come off before another spot offers. Accept passes the mission to MissionsManager, whose
 * startmission flag then silences onTriggerEnter until the mission ends. start has to run before
 * an offer, since it fetches the popup handle.
 */
#include "missions/MissionTrigger.h"

#include "helicopter/HeliController1.h"
#include "hub/GameKit.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "missions/missionPopup.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Registration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Handle;

namespace {

constexpr const char* kNeedACarNote = "You need a car to do this mission,\n Go to showroom";

using engine::setShown;

using engine::setLabel;

// Without a manager this answers false, so spots still make their offers.
bool missionJudged() {
    MissionsManager* manager = MissionsManager::instance.get();
    return manager && manager->startmission;
}

void clearButton(const Handle<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->onClick.removeAllListeners();
}

// The helicopter the player flies arrives as itself (tagged "Player"): the character's own trigger volume is
// put away while it sits at the controls.
bool isFlownHelicopter(const GameObject& body) {
    // The tag alone is not enough: the body must be the very object being flown, so a parked
    // helicopter does not count.
    const HeliController1* flown = HeliController1::flying();
    return flown && &flown->gameObject() == &body && body.compareTag("Player");
}

// Removes every listener on the two shared buttons, whichever spot added them.
void unbindPopupButtons() {
    if (MissionsUI* ui = MissionsUI::instance.get()) {
        clearButton(ui->Acceptbutton);
        clearButton(ui->rejectButton);
    }
}

void hideNote() {
    if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->NotePopup, false);
}

void showNote(const std::string& text) {
    MissionsUI* ui = MissionsUI::instance.get();
    GameObject* note = ui ? ui->NotePopup.get() : nullptr;
    if (!note) return;
    note->setActive(true);
    if (engine::Text* label = note->getComponentInChildren<engine::Text>(true)) label->setText(text);
}

}  // namespace

void MissionTrigger::start() {
    // Taken once: if MissionsUI is not up by now, the handle stays empty and fillPopup returns
    // without writing.
    if (MissionsUI* ui = MissionsUI::instance.get()) popup = ui->GeneralMissionsPopup;
}

void MissionTrigger::onEnable() {
    if (!carmission) return;
    if (auto* volume = gameObject().getComponent<engine::BoxCollider>()) volume->setEnabled(true);
}

void MissionTrigger::onTriggerEnter(engine::Collider& other) {
    if (missionJudged()) return;
    const GameObject& body = other.gameObject();
    const bool onFoot = body.compareTag("PlayerTrigger");

    if (body.compareTag("Vehicle") || isFlownHelicopter(body) || (onFoot && !CarIsCompulsory)) {
        GameKit::playSound(SoundType::events);
        offerNow();
        return;
    }
    if (body.compareTag("otherVehicle")) {
        // Every traffic car driving through sounds; only the one the player drives gets the offer.
        GameKit::playSound(SoundType::events);
        if (GameKit::isPlayerCar(body)) offerNow();
        return;
    }
    if (!onFoot) return;
    // Walkers at an open spot returned above, so from here the spot demands a car and only the
    // player's seat decides.
    if (CarIsCompulsory && !GameKit::playerInVehicle()) {
        GameKit::playSound(SoundType::events);
        showNote(kNeedACarNote);
        return;
    }
    if (missionName == kInCarMissionName) {
        carmission = true;
        // The routine is started before it is armed. This works because DelayedPopup reads
        // popupShowned only after its wait, by which time the next line has run.
        startRoutine(DelayedPopup());
        popupShowned = true;
        return;
    }
    // A mounted spot is a child of its vehicle, so the driver component is looked up on the root.
    // A spot with no such root gets a null carrier and stays silent.
    const engine::TrafficDriver* carrier = transform().root().gameObject().getComponent<engine::TrafficDriver>();
    if (carrier && carrier->carType != engine::CarType::Plain) startRoutine(DelayedPopup());
}

void MissionTrigger::onTriggerExit(engine::Collider& other) {
    const GameObject& body = other.gameObject();
    // The popup is shared by every spot: a traffic car the player does not drive, leaving some spot across
    // the city, must not close the offer the player is reading.
    if (body.compareTag("Vehicle") || body.compareTag("PlayerTrigger") || GameKit::isPlayerCar(body) ||
        isFlownHelicopter(body) || missionName == kInCarMissionName) {
        // Unbinding goes with hiding: a listener left behind would answer the next spot's offer as
        // well.
        unbindPopupButtons();
        setShown(popup, false);
    }
    hideNote();
}

engine::Routine MissionTrigger::DelayedPopup() {
    co_await engine::WaitForSeconds(kDelayedPopupSeconds);
    if (!popupShowned) co_return;
    setShown(popup, true);
    GameKit::playSound(SoundType::events);
    fillPopup("MISSION TIME " + std::to_string(time));
    bindButtons();
    // Disarming makes one arming show one popup. If the player enters at 0 s and again at 1 s, the
    // first routine shows the popup at 3 s and the second finds the flag down at 4 s and ends.
    popupShowned = false;
}

void MissionTrigger::offerNow() {
    setShown(popup, true);
    fillPopup("MISSION TIME " + std::to_string(time) + " seconds");
    bindButtons();
}

void MissionTrigger::fillPopup(const std::string& timeLabel) {
    GameObject* shown = popup.get();
    missionPopup* labels = shown ? shown->getComponent<missionPopup>() : nullptr;
    if (!labels) return;
    setLabel(labels->objectives, description);
    setLabel(labels->time, timeLabel);
    setLabel(labels->reward, "MISSION Reward  " + std::to_string(reward));
}

// Listeners are added at every offer; leaving, rejecting and the end of every mission remove them.
void MissionTrigger::bindButtons() {
    MissionsUI* ui = MissionsUI::instance.get();
    if (!ui) return;
    // The listeners hold a handle instead of a bare this, so a click after the spot is destroyed
    // gets null and does nothing.
    Handle<MissionTrigger> self(this);
    if (engine::Button* accept = ui->Acceptbutton.get())
        accept->onClick.addListener([self] {
            if (MissionTrigger* spot = self.get()) spot->Accept();
        });
    if (engine::Button* refuse = ui->rejectButton.get())
        refuse->onClick.addListener([self] {
            if (MissionTrigger* spot = self.get()) spot->reject();
        });
}

void MissionTrigger::Accept() {
    MissionsManager* manager = MissionsManager::instance.get();
    // Each offer adds listeners, so one click can call this twice. createMision raises
    // startmission during the first call, and the second one stops here.
    if (manager && manager->startmission) return;
    engine::Analytics::designEvent("Mission Accepted : " + missionName +
                                   " Mission Type : " + missionKindName(missionType));
    GameKit::playSound(SoundType::MAccept);
    setShown(popup, false);
    // The name is kept on the manager because payRunningMission later looks up the reward record
    // by it.
    if (manager) manager->currentMission = missionName;
    if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->timerText, true);
    if (manager) manager->createMision(missionName, missionType, IsPorcedural);
    if (carmission) MissionsManager::InCarMission = true;
    // Switches off the spot's whole object, trigger volume included; nothing in this class
    // switches it on again.
    gameObject().setActive(false);
}

// Unlike Accept, this leaves the spot active, so driving or walking in again brings a new offer.
void MissionTrigger::reject() {
    engine::Analytics::designEvent("Mission Rejected : " + missionName +
                                   " Mission Type : " + missionKindName(missionType));
    GameKit::playSound(SoundType::MReject);
    setShown(popup, false);
    unbindPopupButtons();
}

void MissionTrigger::DeactivateAllOthers() {
    // This spot's own marker is hidden too if it is among the manager's, as the call makes no
    // exception for the caller.
    if (MissionsManager* manager = MissionsManager::instance.get()) manager->ToggleAllMissionParticle(false);
}

// The private state (popup, carmission, popupShowned) is not described; start and the trigger
// events set it while the game runs.
DESCRIBE_COMPONENT(MissionTrigger) {
    describeMissionKinds();
    using T = MissionTrigger;
    engine::describe<T>("MissionTrigger")
        .FIELD(T, missionName)
        .FIELD(T, description)
        .FIELD(T, time)
        .FIELD(T, reward)
        .FIELD(T, missionType)
        .FIELD(T, CarIsCompulsory)
        .FIELD(T, IsPorcedural)
        .OP(T, Accept)
        .OP(T, reject)
        .OP(T, DeactivateAllOthers);
}
