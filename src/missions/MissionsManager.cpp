/*
 * Runs one accepted mission from creation to reward or failure. createMision raises startmission
 * and hands the set-up to the entry for its kind; from then on update ticks the clock and lets
 * that kind's judge decide. Kinds that wait for a vehicle are started through StartWaitingMission.
 * Both outcomes, and giving up, go through HandleMissionStatusUI, which resets the shared
 * counters, lists and HUD. The kind-specific work sits in missions/kinds, which reads and writes
 * this object's fields, so the order of resets here matters to that code.
 */
#include "missions/MissionsManager.h"

#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "missions/MissionWorld.h"
#include "missions/MissionsUI.h"
#include "missions/kinds/BarrierKind.h"
#include "missions/kinds/BriefcaseKind.h"
#include "missions/kinds/CoinsKind.h"
#include "missions/kinds/HeliKind.h"
#include "missions/kinds/MissionKind.h"
#include "missions/kinds/PickupKind.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "vehicles/CarRadio.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::Handle;

engine::Handle<MissionsManager> MissionsManager::instance;
PickedEvent MissionsManager::OnpickedMission;

namespace {

using engine::setLabel;
using engine::setShown;

std::string kindText(MissionTypeOverall kind) { return " Mission Type " + missionKindName(kind); }

}  // namespace

void MissionsManager::start() {
    // The first manager to start keeps the role; a later one returns before touching instance or
    // running.
    if (instance) return;
    instance = this;
    running = this;
}

void MissionsManager::update() {
    if (startTimer || startmission) {
        // The tick has to come before the judgement: the rules compare totaltime with
        // clockBeforeTick, and both are written by Starttimer.
        Starttimer();
        CheckSucces();
    }
}

void MissionsManager::createMision(std::string name, MissionTypeOverall missionTypeOverall, bool isProcedural) {
    startmission = true;
    EnableMissionThings();
    engine::Analytics::progressionStart("Mission Created  :" + name + kindText(missionTypeOverall) +
                                        "Is Procedural Mission " + (isProcedural ? "True" : "False"));
    // Runs last, so that whatever the kind sets in missionState or currentCheckPoint is not
    // overwritten by the resets in EnableMissionThings. A kind without a create entry gets the HUD
    // and the event only.
    if (auto create = missionKind(missionTypeOverall).create) create(*this, name, isProcedural);
}

void MissionsManager::EnableMissionThings() {
    // Picked is the state StartWaitingMission asks for, so this line is what lets a later boarding
    // start the mission.
    missionState = MissionStates::Picked;
    currentCheckPoint = 0;
    if (GameControl* hub = GameControl::manager.get()) setShown(hub->Fadder, true);
    if (MissionsUI* ui = MissionsUI::instance.get()) {
        setShown(ui->InfoButton, true);
        setShown(ui->AbbortMissionButton, true);
        setShown(ui->MissionStat, true);
    }
    ToggleAllMissionParticle(false);
}

void MissionsManager::ToggleAllMissionParticle(bool flag) { MissionWorld::setChildrenShown(particleParent, flag); }

void MissionsManager::StartWaitingMission(CarComponents* car) {
    // This method does not move the state on, so it passes this gate on every call until other
    // code changes missionState; that is why the starters need their own guards.
    if (missionState != MissionStates::Picked) return;
    // A null car only skips the markers; the starter still runs.
    if (car) {
        setShown(car->Indicator, false);
        setShown(car->ArrowTop, false);
    }
    if (auto start = missionKind(missionTypeOAllLocal).startWaiting) start(*this);
}

void MissionsManager::SpawnCarForMission(Handle<GameObject> point) {
    // A player who already sits in a vehicle uses that one, so no copy is made.
    if (GameKit::playerInVehicle() || !point || !GenericCar) return;
    engine::Transform& at = point->transform();
    GameObject& car = world().instantiate(*GenericCar, at.position(), at.localRotation());
    // The car's script switcher (CarScriptsHandling) turns the parked copy into a drivable car.
    car.sendMessage("EnableScripts", engine::Value(true));
    // AbbortMission finds the copy by this name when it clears up, so the two must use the same
    // CarName.
    car.setName(CarName);
}

// The calls from here to DeactivateHelipoints only forward to the kind that owns the logic. They
// keep these operations reachable on the manager, for objectives through MissionProgress and for
// the operations registered below. The int arguments i and ind are record indexes, not amounts.
void MissionsManager::SpawnCoins(int i) { CoinsKind::spawnCoins(*this, i); }
void MissionsManager::spawnPoepleTopickup(int i, int j) { PickupKind::spawnPoepleTopickup(*this, i, j); }
void MissionsManager::PickUpMissionStarter() { PickupKind::start(*this); }
void MissionsManager::setPoliceChase(int ind) { PickupKind::setPoliceChase(*this, ind); }
void MissionsManager::BarrierMissionStarter() { BarrierKind::start(*this); }
void MissionsManager::HeliMissionStarter() { HeliKind::start(*this); }
void MissionsManager::spawnHeli(int i) { HeliKind::spawnHeli(*this, i); }
engine::Routine MissionsManager::PlayeCutScene(Handle<GameObject> cam) { return BriefcaseKind::cutScene(*this, cam); }
void MissionsManager::SimpleBreifCaseM() { BriefcaseKind::start(*this); }
bool MissionsManager::CheckForDestinationsReached() { return PickupKind::CheckForDestinationsReached(*this); }
void MissionsManager::CheckAllPicked(int ind) { PickupKind::CheckAllPicked(*this, ind); }
void MissionsManager::check() { PickupKind::check(*this); }
void MissionsManager::spawnNextPassenger() { PickupKind::spawnNextPassenger(*this); }
void MissionsManager::DeactivateHelipoints() { HeliKind::DeactivateHelipoints(*this); }

void MissionsManager::Starttimer() {
    // Saved before the subtraction so that the frame in which time runs out can still be won. With
    // 0.01 s left and a 0.02 s frame, clockBeforeTick is 0.01 and totaltime becomes -0.01, so
    // timeLeftToWin and timeOut are both true.
    clockBeforeTick = totaltime;
    if (totaltime >= 0) {
        totaltime -= engine::Time::deltaTime();
        // With 125 s left, fmod gives 5 and the division floors to 2, so the label reads 02:05.
        seconds = std::floor(std::fmod(totaltime, 60.f));
        minutes = std::floor(totaltime / 60.f);
        if (MissionsUI* ui = MissionsUI::instance.get())
            MissionWorld::setChildLabel(ui->timerText, GameKit::twoDigits(minutes) + ":" + GameKit::twoDigits(seconds));
    } else {
        // Reached one tick after the clock drops below 0, not in the same frame. In between,
        // totaltime is negative, and timeOut already counts that as out.
        totaltime = 0;
        startTimer = false;
        if (MissionsUI* ui = MissionsUI::instance.get()) MissionWorld::setChildLabel(ui->timerText, "0");
    }
}

void MissionsManager::CheckSucces() {
    // Once a mission has ended the kind is none, so a clock that is still flagged as running
    // cannot bring the old kind's rules back.
    if (auto judge = missionKind(missionTypeOAllLocal).judge) judge(*this);
}

// Common end for a win, a loss and giving up. The counters and lists are reset before the outcome
// is shown, so a judge must read what it needs from them before calling this. The name in
// currentMission survives, which lets the reward be looked up afterwards.
void MissionsManager::HandleMissionStatusUI(bool flag) {
    // Lets the mission spots make offers again, as they stay silent while this is true.
    startmission = false;
    dropedAll = false;
    DriveVehicle::ShowCarArrow(nullptr, false);
    currentCheckPoint = 0;
    CurrentDestination = 0;
    // If startTimer is still set, the clock winds itself down: the next tick takes 0 to just below
    // 0, and the one after puts it back to 0 and clears startTimer.
    totaltime = 0;
    missionState = MissionStates::none;
    ClearLists();
    MissionsUI* ui = MissionsUI::instance.get();
    if (flag) {
        // The event text needs the kind, so it is built before missionTypeOAllLocal is set to none
        // below; the losing branch keeps the same order.
        engine::Analytics::progressionComplete("Mission Completed  :" + currentMission +
                                               kindText(missionTypeOAllLocal));
        if (AdsManager* ads = AdsManager::_Instance.get()) ads->WinAds();
        CarRadio::stopSongs();
        missionTypeOAllLocal = MissionTypeOverall::none;
        GameKit::playSound(SoundType::MComplete);
        MissionWorld::muteMusic();
        if (ui) {
            setShown(ui->GeneralPopup, true);
            GameKit::showProgressText("");
            setShown(ui->timerText, false);
            MissionWorld::setChildLabel(ui->GeneralPopup, "Mission Passed");
            setShown(ui->firebutton, false);
        }
    } else {
        engine::Analytics::progressionFail("Mission Failed  :" + currentMission + kindText(missionTypeOAllLocal));
        if (AdsManager* ads = AdsManager::_Instance.get()) ads->LoseAds();
        GameKit::playSound(SoundType::MFail);
        missionTypeOAllLocal = MissionTypeOverall::none;
        if (ui) setShown(ui->failedPopup, true);
        MissionWorld::muteMusic();
        if (ui) {
            GameKit::showProgressText("");
            setShown(ui->timerText, false);
            setShown(ui->firebutton, false);
        }
    }
    // Counterpart of the hiding in EnableMissionThings: the spot markers come back after either
    // outcome.
    ToggleAllMissionParticle(true);
    OnEndMission();
    if (ui) {
        setShown(ui->InfoButton, false);
        setShown(ui->AbbortMissionButton, false);
        setShown(ui->MissionStat, false);
        setShown(ui->InfoPopup, false);
        // Accept leaves its listeners in place, so they are taken off here, before the next offer
        // binds the same buttons.
        if (engine::Button* accept = ui->Acceptbutton.get()) accept->onClick.removeAllListeners();
        if (engine::Button* reject = ui->rejectButton.get()) reject->onClick.removeAllListeners();
    }
}

void MissionsManager::RewardUser(int i) {
    // The coins are paid even when there is no HUD to show the amount.
    GameKit::earnCoins(i);
    if (MissionsUI* ui = MissionsUI::instance.get()) setLabel(ui->Rewardtext, "Your Reward: " + std::to_string(i));
    // HandleMissionStatusUI puts currentMission in its completion event, so paying before that
    // call would send the event without a name.
    currentMission = "";
}

void MissionsManager::AbbortMission() {
    // Sent first because HandleMissionStatusUI sets the kind to none, and the text would then lose
    // it.
    engine::Analytics::progressionFail("Mission Abort Name :" + currentMission + kindText(missionTypeOAllLocal));
    // The shared ending leaves startTimer alone. Clearing it here, with startmission cleared in
    // the next call, makes update idle from the next frame on.
    startTimer = false;
    HandleMissionStatusUI(false);
    engine::World& w = world();
    // Objects are found by holder name, not through the temp lists, which HandleMissionStatusUI
    // has already emptied.
    MissionWorld::destroyNamed(w, CarsHolder);
    MissionWorld::destroyNamed(w, Coins);
    MissionWorld::destroyNamed(w, PeopleTopick);
    MissionWorld::destroyNamed(w, Helis);
    // The mission's car is destroyed only when the player is outside. A seated player may be in
    // that very car, so it stays and just loses its turret.
    if (!GameKit::playerInVehicle()) {
        MissionWorld::destroyNamed(w, CarName);
    } else if (engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get()) {
        // The player point sits inside the vehicle while driving, so the car record is searched
        // for upwards through its parents.
        if (GameObject* point = spawner->playerPoint.get())
            if (CarComponents* car = point->getComponentInParent<CarComponents>())
                if (GameObject* turret = car->weaponTuret.get(); turret && turret->activeSelf())
                    turret->setActive(false);
    }
    // Barrier groups belong to the scene and are only hidden, so that a later mission can show
    // them again.
    for (auto& group : BarrierParents) setShown(group, false);
}

// Drops the handles only; the objects they point to stay in the world until something destroys or
// hides them.
void MissionsManager::ClearLists() {
    tempDestinations.clear();
    tempBarriers.clear();
    tempcheckpoints.clear();
    tempCoins.clear();
    tempHelicopters.clear();
    tempPoliceCars.clear();
}

void MissionsManager::OnEndMission() {
    auto tagged = [&](std::string_view tag) {
        std::vector<Handle<GameObject>> found;
        for (GameObject* o : world().findAllWithTag(tag)) found.emplace_back(o);
        return found;
    };
    // Both lists are replaced by what the tag search finds now, so entries they held before are
    // dropped, including those filled in from the scene.
    destinations = tagged("Destinations");
    pickups = tagged("Pickups");
    DeactivateArows(destinations);
    DeactivateArows(pickups);
}

// Works on the lists as they stand, without the tag search that OnEndMission does first.
void MissionsManager::Init() {
    DeactivateArows(destinations);
    DeactivateArows(pickups);
}

// Hides the whole listed object, not just an arrow on it.
void MissionsManager::DeactivateArows(const std::vector<Handle<GameObject>>& list) {
    for (auto& object : list) setShown(object, false);
}

// Describes the seven record types behind the manager's mission lists as well as the manager
// itself. A new field in one of those records needs its own entry here to be part of the
// description.
DESCRIBE_COMPONENT(MissionsManager) {
    describeMissionKinds();
    engine::describe<CoinsMission>("CoinsMission")
        .FIELD(CoinsMission, missionName)
        .FIELD(CoinsMission, CoinTemplate)
        .FIELD(CoinsMission, missionArrows)
        .FIELD(CoinsMission, Locations)
        .FIELD(CoinsMission, Carspwanpoint)
        .FIELD(CoinsMission, Missiontime)
        .FIELD(CoinsMission, NumberOfCoins)
        .FIELD(CoinsMission, reward);
    engine::describe<CheckPointsMission>("CheckPointsMission")
        .FIELD(CheckPointsMission, missionName)
        .FIELD(CheckPointsMission, Missiontime)
        .FIELD(CheckPointsMission, missionArrows)
        .FIELD(CheckPointsMission, checkpointsParent)
        .FIELD(CheckPointsMission, Carspwanpoint)
        .FIELD(CheckPointsMission, Startpoint)
        .FIELD(CheckPointsMission, reward);
    engine::describe<PickUpMission>("PickUpMission")
        .FIELD(PickUpMission, missionName)
        .FIELD(PickUpMission, type)
        .FIELD(PickUpMission, Missiontime)
        .FIELD(PickUpMission, Indicator)
        .FIELD(PickUpMission, missionArrows)
        .FIELD(PickUpMission, reward)
        .FIELD(PickUpMission, destination)
        .FIELD(PickUpMission, templates)
        .FIELD(PickUpMission, Carspwanpoint)
        .FIELD(PickUpMission, PeopleTopickup)
        .FIELD(PickUpMission, policeCars);
    engine::describe<BarrierMission>("BarrierMission")
        .FIELD(BarrierMission, missionName)
        .FIELD(BarrierMission, Missiontime)
        .FIELD(BarrierMission, missionArrows)
        .FIELD(BarrierMission, BarrierParent)
        .FIELD(BarrierMission, Carspwanpoint)
        .FIELD(BarrierMission, reward);
    engine::describe<SimpleBreifCase>("SimpleBreifCase")
        .FIELD(SimpleBreifCase, missionName)
        .FIELD(SimpleBreifCase, Missiontime)
        .FIELD(SimpleBreifCase, Indicator)
        .FIELD(SimpleBreifCase, Breifcase)
        .FIELD(SimpleBreifCase, location)
        .FIELD(SimpleBreifCase, Carspawnpoint)
        .FIELD(SimpleBreifCase, reward)
        .FIELD(SimpleBreifCase, missionArrows)
        .FIELD(SimpleBreifCase, camera);
    engine::describe<DistanceMission>("DistanceMission")
        .FIELD(DistanceMission, missionName)
        .FIELD(DistanceMission, CollisionChances)
        .FIELD(DistanceMission, Carspwanpoint)
        .FIELD(DistanceMission, reward);
    engine::describe<HeliMissions>("HeliMissions")
        .FIELD(HeliMissions, missionName)
        .FIELD(HeliMissions, missionType)
        .FIELD(HeliMissions, reward)
        .FIELD(HeliMissions, Missiontime)
        .FIELD(HeliMissions, HasTimer)
        .FIELD(HeliMissions, IsGroundedHeli)
        .FIELD(HeliMissions, Carspwanpoint)
        .FIELD(HeliMissions, Indicator)
        .FIELD(HeliMissions, heliTemplate)
        .FIELD(HeliMissions, spawnLocations);

    using M = MissionsManager;
    // The temp lists and shared counters are described along with the catalogue, while working
    // values such as clockBeforeTick, minutes, seconds and dropedAll are not.
    engine::describe<M>("MissionsManager")
        .FIELD(M, missionState)
        .FIELD(M, coinsMissionHolder)
        .FIELD(M, checkPointsMissions)
        .FIELD(M, pickUpMissions)
        .FIELD(M, barrierMissions)
        .FIELD(M, SimpleBreifCaseMission)
        .FIELD(M, DistanceMissions)
        .FIELD(M, heliMissions)
        .FIELD(M, particleParent)
        .FIELD(M, GenericCar)
        .FIELD(M, CutSceneCamera)
        .FIELD(M, startTimer)
        .FIELD(M, startmission)
        .FIELD(M, totaltime)
        .FIELD(M, currentMission)
        .STATIC_FIELD(M, currentCheckPoint)
        .STATIC_FIELD(M, currentBarrierDestroyed)
        .STATIC_FIELD(M, CurrentDestination)
        .STATIC_FIELD(M, CollisionChances)
        .STATIC_FIELD(M, InCarMission)
        .FIELD(M, tempCoins)
        .FIELD(M, tempcheckpoints)
        .FIELD(M, tempBarriers)
        .FIELD(M, peopletoPick)
        .FIELD(M, tempPoliceCars)
        .FIELD(M, tempDestinations)
        .FIELD(M, tempHelicopters)
        .FIELD(M, missionTypeOAllLocal)
        .FIELD(M, PeopleTopick)
        .FIELD(M, CarsHolder)
        .FIELD(M, Coins)
        .FIELD(M, Helis)
        .FIELD(M, CarName)
        .FIELD(M, BarrierParents)
        .FIELD(M, destinations)
        .FIELD(M, pickups)
        .OP(M, createMision)
        .OP(M, EnableMissionThings)
        .OP(M, ToggleAllMissionParticle)
        .OP(M, SpawnCarForMission)
        .OP(M, SpawnCoins)
        .OP(M, Starttimer)
        .OP(M, CheckSucces)
        .OP(M, HandleMissionStatusUI)
        .OP(M, RewardUser)
        .OP(M, AbbortMission)
        .OP(M, ClearLists)
        .OP(M, OnEndMission)
        .OP(M, Init)
        .OP(M, CheckAllPicked)
        .OP(M, check)
        .OP(M, DeactivateHelipoints)
        .OP(M, spawnPoepleTopickup)
        .OP(M, PickUpMissionStarter)
        .OP(M, setPoliceChase)
        .OP(M, BarrierMissionStarter)
        .OP(M, HeliMissionStarter)
        .OP(M, spawnHeli)
        .OP(M, SimpleBreifCaseM);
}

// Statics outlive the manager object. A leftover instance could make start return early and keep a
// new manager from taking over, and old subscribers would still be attached to OnpickedMission.
RESET_STATICS(MissionsManager) {
    MissionsManager::instance.reset();
    MissionsManager::OnpickedMission.clear();
}
