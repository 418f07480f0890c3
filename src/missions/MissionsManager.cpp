#include "missions/MissionsManager.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ads/AdsManager.h"
#include "economy/SettingsKeys.h"
#include "economy/Wallet.h"
#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "menus/SoundManger.h"
#include "missions/MissionsUI.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"
#include "platform/traffic/TrafficSpawner.h"
#include "vehicles/CarRadio.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::Handle;

engine::Handle<MissionsManager> MissionsManager::instance;
int MissionsManager::currentCheckPoint = 0;
int MissionsManager::currentBarrierDestroyed = 0;
int MissionsManager::CurrentDestination = 0;
int MissionsManager::CollisionChances = 0;
bool MissionsManager::InCarMission = false;
PickedEvent MissionsManager::OnpickedMission;

namespace {

void setShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void setChildrenShown(const Handle<GameObject>& parent, bool shown) {
    GameObject* p = parent.get();
    if (!p) return;
    for (engine::Transform* child : p->transform().children()) child->gameObject().setActive(shown);
}

void setLabel(const Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

// The text label on the object or among its children, shown or not.
void setChildLabel(const Handle<GameObject>& object, const std::string& text) {
    if (GameObject* o = object.get())
        if (engine::Text* t = o->getComponentInChildren<engine::Text>(true)) t->setText(text);
}

// At least two digits, a minus sign before them when negative: 5 -> "05", -1 -> "-01", 100 -> "100".
std::string twoDigits(float wholeNumber) {
    long n = std::lround(wholeNumber);
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

// A scene without the boarding component has the player on foot.
bool playerInVehicle() { return DriveVehicle::driveVehicle && DriveVehicle::driveVehicle->invehicle; }

void playSound(SoundType kind) {
    if (SoundManger* sound = SoundManger::instance.get()) sound->play(kind);
}

void muteMusic() {
    if (SoundManger* sound = SoundManger::instance.get())
        if (engine::AudioSource* music = sound->bgSound.get()) music->mute = true;
}

void stopCarRadio() {
    if (CarRadio* radio = CarRadio::instance.get())
        if (engine::AudioSource* audio = radio->carAudio.get()) audio->stop();
}

void destroyNamed(engine::World& world, const std::string& name) {
    if (GameObject* o = world.find(name)) world.destroy(*o);
}

std::string kindText(MissionTypeOverall kind) { return " Mission Type " + missionKindName(kind); }

}  // namespace

void MissionsManager::start() {
    if (!instance) instance = this;
}

void MissionsManager::update() {
    if (startTimer || startmission) {
        Starttimer();
        CheckSucces();
    }
}

void MissionsManager::createMision(std::string name, MissionTypeOverall missionTypeOverall, bool isProcedural) {
    startmission = true;
    EnableMissionThings();
    engine::Analytics::progressionStart("Mission Created  :" + name + kindText(missionTypeOverall) +
                                        "Is Procedural Mission " + (isProcedural ? "True" : "False"));
    switch (missionTypeOverall) {
        case MissionTypeOverall::coinsMission: createCoinsMission(name); break;
        default: break;
    }
}

void MissionsManager::createCoinsMission(const std::string& name) {
    tempCoins.clear();
    missionTypeOAllLocal = MissionTypeOverall::coinsMission;
    for (std::size_t i = 0; i < coinsMissionHolder.size(); ++i) {
        if (coinsMissionHolder[i].missionName != name) continue;
        SpawnCarForMission(coinsMissionHolder[i].Carspwanpoint);
        for (auto& arrow : coinsMissionHolder[i].missionArrows) setShown(arrow, true);
        currentMission = name;
        SpawnCoins(int(i));
        if (MissionsUI* ui = MissionsUI::instance.get())
            setLabel(ui->checkpointText, "Collected Coins " + std::to_string(currentCheckPoint) + "/" +
                                             std::to_string(tempCoins.size()));
        startTimer = true;
        totaltime = coinsMissionHolder[i].Missiontime;
    }
}

void MissionsManager::EnableMissionThings() {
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

void MissionsManager::ToggleAllMissionParticle(bool flag) { setChildrenShown(particleParent, flag); }

void MissionsManager::SpawnCarForMission(Handle<GameObject> point) {
    if (playerInVehicle() || !point || !GenericCar) return;
    engine::Transform& at = point->transform();
    GameObject& car = world().instantiate(*GenericCar, at.position(), at.localRotation());
    car.setName(CarName);
}

void MissionsManager::SpawnCoins(int i) {
    if (i < 0 || std::size_t(i) >= coinsMissionHolder.size()) return;
    const CoinsMission& record = coinsMissionHolder[std::size_t(i)];
    if (!record.Locations.empty()) setShown(record.Locations.front(), true);
    GameObject& holder = world().createObject(Coins);
    for (const auto& location : record.Locations) {
        if (!location || !record.CoinTemplate) continue;
        GameObject& coin = world().instantiate(*record.CoinTemplate, location->transform().position(),
                                               record.CoinTemplate->transform().rotation(), &holder.transform());
        tempCoins.push_back(coin);
    }
}

void MissionsManager::Starttimer() {
    if (totaltime >= 0) {
        totaltime -= engine::Time::deltaTime();
        seconds = std::floor(std::fmod(totaltime, 60.f));
        minutes = std::floor(totaltime / 60.f);
        if (MissionsUI* ui = MissionsUI::instance.get())
            setChildLabel(ui->timerText, twoDigits(minutes) + ":" + twoDigits(seconds));
    } else {
        totaltime = 0;
        startTimer = false;
        if (MissionsUI* ui = MissionsUI::instance.get()) setChildLabel(ui->timerText, "0");
    }
}

void MissionsManager::CheckSucces() {
    switch (missionTypeOAllLocal) {
        case MissionTypeOverall::coinsMission:
            checkCoinsMission();
            break;
        default:
            break;
    }
}

void MissionsManager::checkCoinsMission() {
    // The marker hidden at either outcome is the second record's first location, whichever mission ran.
    auto hideSecondRecordMarker = [&] {
        if (coinsMissionHolder.size() >= 2 && !coinsMissionHolder[1].Locations.empty())
            setShown(coinsMissionHolder[1].Locations.front(), false);
    };
    bool timeLeft = totaltime > 0;
    if (tempCoins.empty() && timeLeft) {
        hideSecondRecordMarker();
        HandleMissionStatusUI(true);
        for (std::size_t i = 0; i < coinsMissionHolder.size(); ++i)
            if (coinsMissionHolder[i].missionName == currentMission) RewardUser(coinsMissionHolder[i].reward);
        startTimer = false;
    } else if (!tempCoins.empty() && !timeLeft) {
        hideSecondRecordMarker();
        for (auto& coin : tempCoins)
            if (GameObject* c = coin.get()) world().destroy(*c);
        HandleMissionStatusUI(false);
        tempCoins.clear();
        currentCheckPoint = 0;
        startTimer = false;
    }
}

void MissionsManager::HandleMissionStatusUI(bool flag) {
    startmission = false;
    dropedAll = false;
    DriveVehicle::ShowCarArrow(nullptr, false);
    currentCheckPoint = 0;
    CurrentDestination = 0;
    totaltime = 0;
    missionState = MissionStates::none;
    ClearLists();
    MissionsUI* ui = MissionsUI::instance.get();
    if (flag) {
        engine::Analytics::progressionComplete("Mission Completed  :" + currentMission +
                                               kindText(missionTypeOAllLocal));
        if (AdsManager* ads = AdsManager::_Instance.get()) ads->WinAds();
        stopCarRadio();
        missionTypeOAllLocal = MissionTypeOverall::none;
        playSound(SoundType::MComplete);
        muteMusic();
        if (ui) {
            setShown(ui->GeneralPopup, true);
            setLabel(ui->checkpointText, "");
            setShown(ui->timerText, false);
            setChildLabel(ui->GeneralPopup, "Mission Passed");
            setShown(ui->firebutton, false);
        }
    } else {
        engine::Analytics::progressionFail("Mission Failed  :" + currentMission + kindText(missionTypeOAllLocal));
        if (AdsManager* ads = AdsManager::_Instance.get()) ads->LoseAds();
        playSound(SoundType::MFail);
        missionTypeOAllLocal = MissionTypeOverall::none;
        if (ui) setShown(ui->failedPopup, true);
        muteMusic();
        if (ui) {
            setLabel(ui->checkpointText, "");
            setShown(ui->timerText, false);
            setShown(ui->firebutton, false);
        }
    }
    ToggleAllMissionParticle(true);
    OnEndMission();
    if (ui) {
        setShown(ui->InfoButton, false);
        setShown(ui->AbbortMissionButton, false);
        setShown(ui->MissionStat, false);
        setShown(ui->InfoPopup, false);
        if (engine::Button* accept = ui->Acceptbutton.get()) accept->onClick.removeAllListeners();
        if (engine::Button* reject = ui->rejectButton.get()) reject->onClick.removeAllListeners();
    }
}

void MissionsManager::RewardUser(int i) {
    Wallet::coins += i;
    engine::Settings::setInt(SettingsKeys::money, Wallet::coins);
    if (MissionsUI* ui = MissionsUI::instance.get()) setLabel(ui->Rewardtext, "Your Reward: " + std::to_string(i));
    if (GameControl* hub = GameControl::manager.get()) setLabel(hub->Scoretext, std::to_string(Wallet::coins));
    currentMission = "";
}

void MissionsManager::AbbortMission() {
    engine::Analytics::progressionFail("Mission Abort Name :" + currentMission + kindText(missionTypeOAllLocal));
    startTimer = false;
    HandleMissionStatusUI(false);
    engine::World& w = world();
    destroyNamed(w, CarsHolder);
    destroyNamed(w, Coins);
    destroyNamed(w, PeopleTopick);
    destroyNamed(w, Helis);
    if (!playerInVehicle()) {
        destroyNamed(w, CarName);
    } else if (engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get()) {
        if (GameObject* point = spawner->playerPoint.get())
            if (CarComponents* car = point->getComponentInParent<CarComponents>())
                if (GameObject* turret = car->weaponTuret.get(); turret && turret->activeSelf())
                    turret->setActive(false);
    }
    for (auto& group : BarrierParents) setShown(group, false);
}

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
    destinations = tagged("Destinations");
    pickups = tagged("Pickups");
    DeactivateArows(destinations);
    DeactivateArows(pickups);
}

void MissionsManager::Init() {
    DeactivateArows(destinations);
    DeactivateArows(pickups);
}

void MissionsManager::DeactivateArows(const std::vector<Handle<GameObject>>& list) {
    for (auto& object : list) setShown(object, false);
}

DESCRIBE_COMPONENT(MissionsManager) {
    describeMissionKinds();
    engine::describe<CoinsMission>("CoinsMission")
        .field("missionName", &CoinsMission::missionName)
        .field("CoinTemplate", &CoinsMission::CoinTemplate)
        .field("missionArrows", &CoinsMission::missionArrows)
        .field("Locations", &CoinsMission::Locations)
        .field("Carspwanpoint", &CoinsMission::Carspwanpoint)
        .field("Missiontime", &CoinsMission::Missiontime)
        .field("NumberOfCoins", &CoinsMission::NumberOfCoins)
        .field("reward", &CoinsMission::reward);
    engine::describe<CheckPointsMission>("CheckPointsMission")
        .field("missionName", &CheckPointsMission::missionName)
        .field("Missiontime", &CheckPointsMission::Missiontime)
        .field("missionArrows", &CheckPointsMission::missionArrows)
        .field("checkpointsParent", &CheckPointsMission::checkpointsParent)
        .field("Carspwanpoint", &CheckPointsMission::Carspwanpoint)
        .field("Startpoint", &CheckPointsMission::Startpoint)
        .field("reward", &CheckPointsMission::reward);
    engine::describe<PickUpMission>("PickUpMission")
        .field("missionName", &PickUpMission::missionName)
        .field("type", &PickUpMission::type)
        .field("Missiontime", &PickUpMission::Missiontime)
        .field("Indicator", &PickUpMission::Indicator)
        .field("missionArrows", &PickUpMission::missionArrows)
        .field("reward", &PickUpMission::reward)
        .field("destination", &PickUpMission::destination)
        .field("templates", &PickUpMission::templates)
        .field("Carspwanpoint", &PickUpMission::Carspwanpoint)
        .field("PeopleTopickup", &PickUpMission::PeopleTopickup)
        .field("policeCars", &PickUpMission::policeCars);
    engine::describe<BarrierMission>("BarrierMission")
        .field("missionName", &BarrierMission::missionName)
        .field("Missiontime", &BarrierMission::Missiontime)
        .field("missionArrows", &BarrierMission::missionArrows)
        .field("BarrierParent", &BarrierMission::BarrierParent)
        .field("Carspwanpoint", &BarrierMission::Carspwanpoint)
        .field("reward", &BarrierMission::reward);
    engine::describe<SimpleBreifCase>("SimpleBreifCase")
        .field("missionName", &SimpleBreifCase::missionName)
        .field("Missiontime", &SimpleBreifCase::Missiontime)
        .field("Indicator", &SimpleBreifCase::Indicator)
        .field("Breifcase", &SimpleBreifCase::Breifcase)
        .field("location", &SimpleBreifCase::location)
        .field("Carspawnpoint", &SimpleBreifCase::Carspawnpoint)
        .field("reward", &SimpleBreifCase::reward)
        .field("missionArrows", &SimpleBreifCase::missionArrows)
        .field("camera", &SimpleBreifCase::camera);
    engine::describe<DistanceMission>("DistanceMission")
        .field("missionName", &DistanceMission::missionName)
        .field("CollisionChances", &DistanceMission::CollisionChances)
        .field("Carspwanpoint", &DistanceMission::Carspwanpoint)
        .field("reward", &DistanceMission::reward);
    engine::describe<HeliMissions>("HeliMissions")
        .field("missionName", &HeliMissions::missionName)
        .field("missionType", &HeliMissions::missionType)
        .field("reward", &HeliMissions::reward)
        .field("Missiontime", &HeliMissions::Missiontime)
        .field("HasTimer", &HeliMissions::HasTimer)
        .field("IsGroundedHeli", &HeliMissions::IsGroundedHeli)
        .field("Carspwanpoint", &HeliMissions::Carspwanpoint)
        .field("Indicator", &HeliMissions::Indicator)
        .field("heliTemplate", &HeliMissions::heliTemplate)
        .field("spawnLocations", &HeliMissions::spawnLocations);

    using M = MissionsManager;
    engine::describe<M>("MissionsManager")
        .field("missionState", &M::missionState)
        .field("coinsMissionHolder", &M::coinsMissionHolder)
        .field("checkPointsMissions", &M::checkPointsMissions)
        .field("pickUpMissions", &M::pickUpMissions)
        .field("barrierMissions", &M::barrierMissions)
        .field("SimpleBreifCaseMission", &M::SimpleBreifCaseMission)
        .field("DistanceMissions", &M::DistanceMissions)
        .field("heliMissions", &M::heliMissions)
        .field("particleParent", &M::particleParent)
        .field("GenericCar", &M::GenericCar)
        .field("CutSceneCamera", &M::CutSceneCamera)
        .field("startTimer", &M::startTimer)
        .field("startmission", &M::startmission)
        .field("totaltime", &M::totaltime)
        .field("currentMission", &M::currentMission)
        .staticField("currentCheckPoint", &M::currentCheckPoint)
        .staticField("currentBarrierDestroyed", &M::currentBarrierDestroyed)
        .staticField("CurrentDestination", &M::CurrentDestination)
        .staticField("CollisionChances", &M::CollisionChances)
        .staticField("InCarMission", &M::InCarMission)
        .field("tempCoins", &M::tempCoins)
        .field("tempcheckpoints", &M::tempcheckpoints)
        .field("tempBarriers", &M::tempBarriers)
        .field("peopletoPick", &M::peopletoPick)
        .field("tempPoliceCars", &M::tempPoliceCars)
        .field("tempDestinations", &M::tempDestinations)
        .field("tempHelicopters", &M::tempHelicopters)
        .field("missionTypeOAllLocal", &M::missionTypeOAllLocal)
        .field("PeopleTopick", &M::PeopleTopick)
        .field("CarsHolder", &M::CarsHolder)
        .field("Coins", &M::Coins)
        .field("Helis", &M::Helis)
        .field("CarName", &M::CarName)
        .field("BarrierParents", &M::BarrierParents)
        .field("destinations", &M::destinations)
        .field("pickups", &M::pickups)
        .op("createMision", &M::createMision)
        .op("EnableMissionThings", &M::EnableMissionThings)
        .op("ToggleAllMissionParticle", &M::ToggleAllMissionParticle)
        .op("SpawnCarForMission", &M::SpawnCarForMission)
        .op("SpawnCoins", &M::SpawnCoins)
        .op("Starttimer", &M::Starttimer)
        .op("CheckSucces", &M::CheckSucces)
        .op("HandleMissionStatusUI", &M::HandleMissionStatusUI)
        .op("RewardUser", &M::RewardUser)
        .op("AbbortMission", &M::AbbortMission)
        .op("ClearLists", &M::ClearLists)
        .op("OnEndMission", &M::OnEndMission)
        .op("Init", &M::Init);
}

RESET_STATICS(MissionsManager) {
    MissionsManager::instance.reset();
    MissionsManager::currentCheckPoint = 0;
    MissionsManager::currentBarrierDestroyed = 0;
    MissionsManager::CurrentDestination = 0;
    MissionsManager::CollisionChances = 0;
    MissionsManager::InCarMission = false;
    MissionsManager::OnpickedMission.clear();
}
