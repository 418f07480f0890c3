#include "missions/MissionsManager.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ads/AdsManager.h"
#include "helicopter/HeliComponents.h"
#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "menus/SoundManger.h"
#include "missions/MissionsUI.h"
#include "objectives/DistanceCalculator.h"
#include "objectives/breifCase.h"
#include "objectives/destination.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicles/VehicleChaseAI.h"
#include "platform/weapons/TurretMover.h"
#include "vehicles/CarRadio.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::Handle;

engine::Handle<MissionsManager> MissionsManager::instance;
PickedEvent MissionsManager::OnpickedMission;

namespace {

using engine::setShown;

void setChildrenShown(const Handle<GameObject>& parent, bool shown) {
    GameObject* p = parent.get();
    if (!p) return;
    for (engine::Transform* child : p->transform().children()) child->gameObject().setActive(shown);
}

// Shows or hides the object a HUD widget sits on.
template <class Widget>
void setWidgetShown(const Handle<Widget>& widget, bool shown) {
    if (Widget* w = widget.get()) w->gameObject().setActive(shown);
}

using engine::setLabel;

// The text label on the object or among its children, shown or not.
void setChildLabel(const Handle<GameObject>& object, const std::string& text) {
    if (GameObject* o = object.get())
        if (engine::Text* t = o->getComponentInChildren<engine::Text>(true)) t->setText(text);
}

void muteMusic() {
    if (SoundManger* sound = SoundManger::instance.get())
        if (engine::AudioSource* music = sound->bgSound.get()) music->mute = true;
}

void destroyNamed(engine::World& world, const std::string& name) {
    if (GameObject* o = world.find(name)) world.destroy(*o);
}

// The traffic spawner's player point and second player point: inside the player's vehicle while the player
// drives, at the on-foot character otherwise.
GameObject* playerPoint() {
    engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get();
    return spawner ? spawner->playerPoint.get() : nullptr;
}

GameObject* secondPlayerPoint() {
    engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get();
    return spawner ? spawner->secondPlayerPoint.get() : nullptr;
}

// The root object of the second player point: the player's car while the player drives.
GameObject* playerCarRoot() {
    GameObject* point = secondPlayerPoint();
    return point ? &point->transform().root().gameObject() : nullptr;
}

void setTurretMoverEnabled(engine::TurretMover* mover, bool enabled) {
    if (mover) mover->setEnabled(enabled);
}

// Shows or hides the weapon turret of the car record and switches the turret mover alongside.
void armCar(CarComponents* car, engine::TurretMover* mover, bool armed) {
    if (car) setShown(car->weaponTuret, armed);
    setTurretMoverEnabled(mover, armed);
}

// The car found on the object or its parents: its record and its turret mover.
void armCarAbove(GameObject* object, bool armed) {
    if (!object) return;
    armCar(object->getComponentInParent<CarComponents>(), object->getComponentInParent<engine::TurretMover>(), armed);
}

// The car on the object itself.
void armCarOn(GameObject* object, bool armed) {
    if (!object) return;
    armCar(object->getComponent<CarComponents>(), object->getComponent<engine::TurretMover>(), armed);
}

void freeCursor() {
    engine::Input::setCursorVisible(true);
    engine::Input::setCursorLocked(false);
}

// A drop-off point counts as reached only through its destination component.
bool isReached(const Handle<GameObject>& point) {
    GameObject* o = point.get();
    destination* d = o ? o->getComponent<destination>() : nullptr;
    return d && d->reached;
}

// What a distance mission asks the player to drive, in kilometres.
constexpr float kDistanceToDriveKm = 3.0f;

std::string kindText(MissionTypeOverall kind) { return " Mission Type " + missionKindName(kind); }

}  // namespace

void MissionsManager::start() {
    if (instance) return;
    instance = this;
    running = this;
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
        case MissionTypeOverall::checkpointsMission: createCheckpointsMission(name); break;
        case MissionTypeOverall::PickupMission: createPickupMission(name); break;
        case MissionTypeOverall::barrierMission: createBarrierMission(name, isProcedural); break;
        case MissionTypeOverall::simpleBreifCase: createBriefcaseMission(name, isProcedural); break;
        case MissionTypeOverall::distanceMission: createDistanceMission(name); break;
        case MissionTypeOverall::HeliMission: createHeliMission(name, isProcedural); break;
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
        GameKit::showProgress("Collected Coins ", currentCheckPoint, tempCoins.size());
        startTimer = true;
        totaltime = coinsMissionHolder[i].Missiontime;
    }
}

// The player must already drive a car: it is put at the start point and held until the 3-2-1 countdown ends,
// while the clock already runs.
void MissionsManager::createCheckpointsMission(const std::string& name) {
    tempcheckpoints.clear();
    missionTypeOAllLocal = MissionTypeOverall::checkpointsMission;
    currentCheckPoint = 0;
    MissionsUI* ui = MissionsUI::instance.get();
    for (const CheckPointsMission& record : checkPointsMissions) {
        if (record.missionName != name) continue;
        currentMission = name;
        setShown(record.checkpointsParent, true);
        DriveVehicle::DisableCarComponents(false, record.Startpoint);
        if (GameControl* hub = GameControl::manager.get()) setShown(hub->Fadder, true);
        if (ui) setShown(ui->Counter321, true);
        CarRadio::stopSongs();
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        if (GameObject* gates = record.checkpointsParent.get()) {
            bool first = true;
            for (engine::Transform* gate : gates->transform().children()) {
                tempcheckpoints.emplace_back(&gate->gameObject());
                gate->gameObject().setActive(first);
                first = false;
            }
        }
        GameKit::showProgress("Check point ", currentCheckPoint, tempcheckpoints.size());
        startTimer = true;
        totaltime = record.Missiontime;
    }
}

// A police chase starts at once with its first passenger; several passengers wait for the player to sit in
// a vehicle.
void MissionsManager::createPickupMission(const std::string& name) {
    peopletoPick.clear();
    missionTypeOAllLocal = MissionTypeOverall::PickupMission;
    for (std::size_t i = 0; i < pickUpMissions.size(); ++i) {
        const PickUpMission& record = pickUpMissions[i];
        if (record.missionName != name) continue;
        currentMission = name;
        SpawnCarForMission(record.Carspwanpoint);
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        if (record.type == missionType::PoliceChase) {
            startTimer = true;
            world().createObject(PeopleTopick);
            spawnPoepleTopickup(int(i), 0);
            for (auto& point : record.destination)
                if (point) tempDestinations.push_back(point);
            totaltime = record.Missiontime;
        } else {
            startmission = false;
            bool inVehicle = GameKit::playerInVehicle();
            if (inVehicle) PickUpMissionStarter();
            if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->AbbortMissionButton, inVehicle);
        }
    }
}

// Records of other names have their barriers hidden. A procedural mission taken on foot starts when the
// player boards a vehicle.
void MissionsManager::createBarrierMission(const std::string& name, bool isProcedural) {
    missionTypeOAllLocal = MissionTypeOverall::barrierMission;
    tempBarriers.clear();
    currentBarrierDestroyed = 0;
    for (const BarrierMission& record : barrierMissions) {
        if (record.missionName != name) {
            setShown(record.BarrierParent, false);
            continue;
        }
        currentMission = name;
        SpawnCarForMission(record.Carspwanpoint);
        if (!isProcedural) {
            BarrierMissionStarter();
            continue;
        }
        startmission = false;
        if (GameKit::playerInVehicle())
            BarrierMissionStarter();
        else if (MissionsUI* ui = MissionsUI::instance.get())
            setShown(ui->AbbortMissionButton, false);
    }
}

// The briefcase is placed and the clock started when the player boards a vehicle; a procedural mission
// first plays its opening scene, which shows the hidden HUD pieces again.
void MissionsManager::createBriefcaseMission(const std::string& name, bool isProcedural) {
    missionTypeOAllLocal = MissionTypeOverall::simpleBreifCase;
    for (const SimpleBreifCase& record : SimpleBreifCaseMission) {
        if (record.missionName != name) continue;
        currentMission = name;
        SpawnCarForMission(record.Carspawnpoint);
        if (!isProcedural) continue;
        startRoutine(PlayeCutScene(record.camera));
        setShown(record.location, true);
        if (GameControl* hub = GameControl::manager.get()) setShown(hub->MiniMap, false);
        if (MissionsUI* ui = MissionsUI::instance.get()) {
            setShown(ui->timerText, false);
            setShown(ui->InfoButton, false);
            setShown(ui->AbbortMissionButton, false);
        }
    }
}

// No clock: judged while startmission is true, from the distance counter on the player's car. The counter
// starts from nothing, so that every distance mission asks for its own 3 km.
void MissionsManager::createDistanceMission(const std::string& name) {
    missionTypeOAllLocal = MissionTypeOverall::distanceMission;
    for (const DistanceMission& record : DistanceMissions) {
        if (record.missionName != name) continue;
        SpawnCarForMission(record.Carspwanpoint);
        currentMission = name;
        CollisionChances = record.CollisionChances;
        if (MissionsUI* ui = MissionsUI::instance.get()) {
            setShown(ui->timerText, false);
            GameKit::showProgress("Hits : ", 0, CollisionChances);
        }
        if (GameObject* car = playerCarRoot())
            if (DistanceCalculator* counter = car->getComponent<DistanceCalculator>()) {
                counter->distanceTravelled = 0;
                counter->collisions = 0;
                counter->setEnabled(true);
            }
    }
}

// Fought from a car's turret (destroyHeli, procedural) or from the player's helicopter (Helishootmission,
// not procedural, no clock). Other pairings set nothing up.
void MissionsManager::createHeliMission(const std::string& name, bool isProcedural) {
    missionTypeOAllLocal = MissionTypeOverall::HeliMission;
    MissionsUI* ui = MissionsUI::instance.get();
    for (std::size_t i = 0; i < heliMissions.size(); ++i) {
        const HeliMissions& record = heliMissions[i];
        if (record.missionName != name) continue;
        InCarMission = true;
        currentMission = name;
        if (isProcedural) {
            startmission = false;
            if (record.missionType != ::missionType::destroyHeli) continue;
            if (GameKit::playerInVehicle()) {
                engine::Log::info("elsee");
                HeliMissionStarter();
            } else {
                SpawnCarForMission(record.Carspwanpoint);
            }
        } else if (record.missionType == ::missionType::Helishootmission) {
            if (GameObject* point = secondPlayerPoint()) {
                if (HeliComponents* heli = point->getComponentInParent<HeliComponents>())
                    setShown(heli->weaponturret, true);
                setTurretMoverEnabled(point->getComponentInParent<engine::TurretMover>(), true);
            }
            MissionType = ::missionType::Helishootmission;
            if (ui) {
                setShown(ui->timerText, false);
                setWidgetShown(ui->HeliHealthSlider, true);
            }
            spawnHeli(int(i));
            if (ui) {
                setShown(ui->firebutton, true);
                GameKit::showProgress("Enemies ", currentCheckPoint, tempHelicopters.size());
            }
        }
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

void MissionsManager::StartWaitingMission(CarComponents* car) {
    if (missionState != MissionStates::Picked) return;
    if (car) {
        setShown(car->Indicator, false);
        setShown(car->ArrowTop, false);
    }
    switch (missionTypeOAllLocal) {
    case MissionTypeOverall::PickupMission: PickUpMissionStarter(); break;
    case MissionTypeOverall::barrierMission: BarrierMissionStarter(); break;
    case MissionTypeOverall::simpleBreifCase: SimpleBreifCaseM(); break;
    case MissionTypeOverall::HeliMission: HeliMissionStarter(); break;
    default: break;
    }
}

void MissionsManager::SpawnCarForMission(Handle<GameObject> point) {
    if (GameKit::playerInVehicle() || !point || !GenericCar) return;
    engine::Transform& at = point->transform();
    GameObject& car = world().instantiate(*GenericCar, at.position(), at.localRotation());
    // The car's script switcher (CarScriptsHandling) turns the parked copy into a drivable car.
    car.sendMessage("EnableScripts", engine::Value(true));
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

void MissionsManager::spawnPoepleTopickup(int i, int j) {
    if (i < 0 || std::size_t(i) >= pickUpMissions.size()) return;
    const PickUpMission& record = pickUpMissions[std::size_t(i)];
    if (j < 0 || std::size_t(j) >= record.PeopleTopickup.size() || record.templates.empty()) return;
    const int pick = engine::Random::range(0, int(record.templates.size()));
    const Handle<GameObject>& chosen = record.templates[std::size_t(pick)];
    const Handle<GameObject>& spot = record.PeopleTopickup[std::size_t(j)];
    setShown(spot, true);
    if (!chosen || !spot) return;
    GameObject* holder = world().find(PeopleTopick);
    engine::Transform& at = spot->transform();
    GameObject& passenger = world().instantiate(*chosen, at.position(), at.localRotation(),
                                                holder ? &holder->transform() : nullptr);
    peopletoPick.push_back(passenger);
}

void MissionsManager::PickUpMissionStarter() {
    if (startTimer) return;
    MissionsUI* ui = MissionsUI::instance.get();
    for (std::size_t i = 0; i < pickUpMissions.size(); ++i) {
        if (pickUpMissions[i].missionName != currentMission) continue;
        startmission = true;
        if (ui) setShown(ui->AbbortMissionButton, true);
        if (pickUpMissions[i].type != missionType::PickUpMultiple) continue;
        world().createObject(PeopleTopick);
        spawnPoepleTopickup(int(i), 0);
        GameKit::showProgress("Poeple ", currentCheckPoint, peopletoPick.size());
        const PickUpMission& record = pickUpMissions[i];
        for (auto& point : record.destination)
            if (point) tempDestinations.push_back(point);
        startTimer = true;
        totaltime = record.Missiontime;
    }
}

void MissionsManager::setPoliceChase(int ind) {
    if (ind < 0 || std::size_t(ind) >= pickUpMissions.size()) return;
    GameObject* target = secondPlayerPoint();
    GameObject* targetCar = playerCarRoot();
    for (GameObject* police : world().findAllWithTag("PoliceCars")) {
        if (engine::VehicleChaseAI* ai = police->getComponentInChildren<engine::VehicleChaseAI>(true)) {
            ai->mode = engine::ChaseMode::Chase;
            ai->chaseTarget = Handle<GameObject>(targetCar);
        }
    }
    GameObject& holder = world().createObject(CarsHolder);
    const PickUpMission& record = pickUpMissions[std::size_t(ind)];
    if (record.policeCars.empty() || !record.policeCars.front()) return;
    GameObject& original = *record.policeCars.front();
    // One chaser per passenger template, a count the game has always used for the chase.
    for (std::size_t n = 0; n < record.templates.size(); ++n) {
        GameObject& chaser = world().instantiate(original, original.transform().position(),
                                                 original.transform().rotation(), &holder.transform());
        if (engine::VehicleChaseAI* ai = chaser.getComponentInChildren<engine::VehicleChaseAI>(true))
            ai->chaseTarget = Handle<GameObject>(target);
    }
}

void MissionsManager::BarrierMissionStarter() {
    if (startTimer) return;
    MissionsUI* ui = MissionsUI::instance.get();
    for (std::size_t i = 0; i < barrierMissions.size(); ++i) {
        const BarrierMission& record = barrierMissions[i];
        if (record.missionName != currentMission) continue;
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        currentBarMission = int(i);
        if (ui) {
            setShown(ui->AbbortMissionButton, true);
            setShown(ui->firebutton, true);
        }
        setShown(record.BarrierParent, true);
        armCarOn(playerCarRoot(), true);
        if (GameObject* barriers = record.BarrierParent.get()) {
            bool first = true;
            for (engine::Transform* barrier : barriers->transform().children()) {
                barrier->gameObject().setActive(first);
                tempBarriers.emplace_back(&barrier->gameObject());
                first = false;
            }
        }
        startTimer = true;
        totaltime = record.Missiontime;
        GameKit::showProgress("Barriers ", currentBarrierDestroyed, tempBarriers.size());
    }
}

void MissionsManager::HeliMissionStarter() {
    MissionsUI* ui = MissionsUI::instance.get();
    if (!startmission) {
        for (std::size_t i = 0; i < heliMissions.size(); ++i) {
            if (heliMissions[i].missionName != currentMission) continue;
            startTimer = true;
            startmission = true;
            totaltime = heliMissions[i].Missiontime;
            if (ui) setShown(ui->AbbortMissionButton, true);
            armCarAbove(playerPoint(), true);
            spawnHeli(int(i));
            if (ui) setShown(ui->firebutton, true);
        }
    }
    GameKit::showProgress("Enemies ", currentCheckPoint, tempHelicopters.size());
}

void MissionsManager::spawnHeli(int i) {
    if (i < 0 || std::size_t(i) >= heliMissions.size()) return;
    const HeliMissions& record = heliMissions[std::size_t(i)];
    GameObject& holder = world().createObject(Helis);
    GameObject* original = record.heliTemplate.empty() ? nullptr : record.heliTemplate.front().get();
    auto placeEnemy = [&](const Handle<GameObject>& point) -> GameObject* {
        if (!original || !point) return nullptr;
        return &world().instantiate(*original, point->transform().position(), original->transform().rotation(),
                                    &holder.transform());
    };
    if (!record.IsGroundedHeli) {
        // Later enemies are placed by the damage handler of the one downed before them.
        bool first = true;
        for (auto& point : record.spawnLocations) {
            setShown(point, true);
            if (first) placeEnemy(point);
            first = false;
            tempHelicopters.emplace_back(&gameObject());
        }
        return;
    }
    engine::Log::info("came in heli");
    for (auto& point : record.spawnLocations) {
        setShown(point, true);
        tempHelicopters.emplace_back(placeEnemy(point));
    }
    for (std::size_t n = 1; n < tempHelicopters.size(); ++n) setShown(tempHelicopters[n], false);
}

engine::Routine MissionsManager::PlayeCutScene(Handle<GameObject> cam) {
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
    startmission = false;
    if (GameKit::playerInVehicle()) {
        SimpleBreifCaseM();
        if (ui) setShown(ui->timerText, true);
    } else if (ui) {
        // The mission waits for the player to board a car, which calls SimpleBreifCaseM.
        setShown(ui->AbbortMissionButton, false);
    }
}

void MissionsManager::SimpleBreifCaseM() {
    if (startTimer) return;
    for (const SimpleBreifCase& record : SimpleBreifCaseMission) {
        if (record.missionName != currentMission) continue;
        setShown(record.location, true);
        DriveVehicle::ShowCarArrow(record.location, true);
        if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->AbbortMissionButton, true);
        SpawnCarForMission(record.Carspawnpoint);
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        if (record.Breifcase && record.location)
            world().instantiate(*record.Breifcase, record.location->transform().position(), engine::kQuatIdentity);
        startTimer = true;
        totaltime = record.Missiontime;
    }
}

void MissionsManager::Starttimer() {
    clockBeforeTick = totaltime;
    if (totaltime >= 0) {
        totaltime -= engine::Time::deltaTime();
        seconds = std::floor(std::fmod(totaltime, 60.f));
        minutes = std::floor(totaltime / 60.f);
        if (MissionsUI* ui = MissionsUI::instance.get())
            setChildLabel(ui->timerText, GameKit::twoDigits(minutes) + ":" + GameKit::twoDigits(seconds));
    } else {
        totaltime = 0;
        startTimer = false;
        if (MissionsUI* ui = MissionsUI::instance.get()) setChildLabel(ui->timerText, "0");
    }
}

void MissionsManager::CheckSucces() {
    switch (missionTypeOAllLocal) {
        case MissionTypeOverall::coinsMission: checkCoinsMission(); break;
        case MissionTypeOverall::checkpointsMission: checkCheckpointsMission(); break;
        case MissionTypeOverall::PickupMission: checkPickupMission(); break;
        case MissionTypeOverall::barrierMission: checkBarrierMission(); break;
        case MissionTypeOverall::simpleBreifCase: checkBriefcaseMission(); break;
        case MissionTypeOverall::distanceMission: checkDistanceMission(); break;
        case MissionTypeOverall::HeliMission: checkHeliMission(); break;
        default: break;
    }
}

template <class Record>
void MissionsManager::payRunningMission(const std::vector<Record>& records) {
    for (const Record& record : records)
        if (record.missionName == currentMission) RewardUser(record.reward);
}

void MissionsManager::checkCoinsMission() {
    // The marker hidden at either outcome is the second record's first location, whichever mission ran.
    auto hideSecondRecordMarker = [&] {
        if (coinsMissionHolder.size() >= 2 && !coinsMissionHolder[1].Locations.empty())
            setShown(coinsMissionHolder[1].Locations.front(), false);
    };
    if (tempCoins.empty() && timeLeftToWin()) {
        hideSecondRecordMarker();
        HandleMissionStatusUI(true);
        payRunningMission(coinsMissionHolder);
        startTimer = false;
    } else if (!tempCoins.empty() && timeOut()) {
        hideSecondRecordMarker();
        for (auto& coin : tempCoins)
            if (GameObject* c = coin.get()) world().destroy(*c);
        HandleMissionStatusUI(false);
        tempCoins.clear();
        currentCheckPoint = 0;
        startTimer = false;
    }
}

void MissionsManager::checkCheckpointsMission() {
    if (!tempcheckpoints.empty() && timeOut()) {
        for (auto& gate : tempcheckpoints) setShown(gate, false);
        HandleMissionStatusUI(false);
        tempcheckpoints.clear();
        startTimer = false;
    } else if (tempcheckpoints.empty() && timeLeftToWin()) {
        HandleMissionStatusUI(true);
        payRunningMission(checkPointsMissions);
        startTimer = false;
    }
}

// Judged while the clock runs: first every passenger must be picked up in time (peopletoPick empties when
// the last one is aboard), then every drop-off reached. Only a loss in the drop-off phase or a win removes
// the police cars and the passengers and ends the in-car mission.
void MissionsManager::checkPickupMission() {
    if (!startTimer) return;
    if (!peopletoPick.empty() && timeOut()) {
        startTimer = false;
        HandleMissionStatusUI(false);
        startmission = false;
        return;
    }
    bool droppedAll = CheckForDestinationsReached();
    if (droppedAll && timeLeftToWin()) {
        HandleMissionStatusUI(true);
        startTimer = false;
        destroyNamed(world(), CarsHolder);
        destroyNamed(world(), PeopleTopick);
        InCarMission = false;
        dropedAll = false;
        payRunningMission(pickUpMissions);
    } else if (!droppedAll && timeOut()) {
        HandleMissionStatusUI(false);
        destroyNamed(world(), CarsHolder);
        destroyNamed(world(), PeopleTopick);
        startTimer = false;
        InCarMission = false;
    }
}

// The barriers count currentBarrierDestroyed; currentCheckPoint stays 0, so the mission is won once the
// last barrier has emptied tempBarriers. Either outcome takes the turret off the player's car.
void MissionsManager::checkBarrierMission() {
    auto putAway = [&] {
        if (currentBarMission >= 0 && std::size_t(currentBarMission) < barrierMissions.size())
            setShown(barrierMissions[std::size_t(currentBarMission)].BarrierParent, false);
        if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->firebutton, false);
        armCarOn(playerCarRoot(), false);
    };
    if (!tempBarriers.empty() && timeOut()) {
        HandleMissionStatusUI(false);
        tempBarriers.clear();
        putAway();
        startTimer = false;
    } else if (currentCheckPoint == int(tempBarriers.size()) && timeLeftToWin()) {
        HandleMissionStatusUI(true);
        putAway();
        payRunningMission(barrierMissions);
        startTimer = false;
    }
}

// Nothing while no briefcase lies in the world. A won mission leaves the clock to stop itself.
void MissionsManager::checkBriefcaseMission() {
    breifCase* briefcase = world().findObjectOfType<breifCase>();
    if (!briefcase) return;
    for (const SimpleBreifCase& record : SimpleBreifCaseMission) {
        if (missionTypeOAllLocal != MissionTypeOverall::simpleBreifCase) return;  // ended for an earlier record
        if (record.missionName != currentMission) continue;
        if (briefcase->destroyed && timeLeftToWin()) {
            HandleMissionStatusUI(true);
            payRunningMission(SimpleBreifCaseMission);
            setShown(record.location, false);
        } else if (!briefcase->destroyed && timeOut()) {
            world().destroy(briefcase->gameObject());
            HandleMissionStatusUI(false);
            setShown(record.location, false);
            startTimer = false;
        } else if (briefcase->destroyed && timeOut() && briefcase->gameObject().activeSelf()) {
            world().destroy(briefcase->gameObject());
            setShown(record.location, false);
            startTimer = false;
        }
    }
}

// Judged only while the player drives a car: the second player point's root tagged "Vehicle". The car's
// distance counter shows its label again after every per-frame update.
void MissionsManager::checkDistanceMission() {
    GameObject* car = playerCarRoot();
    if (!car || !car->compareTag("Vehicle")) return;
    if (MissionsUI* ui = MissionsUI::instance.get()) {
        setLabel(ui->distanceTravelledText, "");
        setShown(ui->distanceTravelledObj, false);
    }
    DistanceCalculator* counter = car->getComponent<DistanceCalculator>();
    if (!counter) return;
    if (counter->distanceTravelled >= kDistanceToDriveKm && counter->collisions < CollisionChances) {
        counter->setEnabled(false);
        HandleMissionStatusUI(true);
        startmission = false;
        payRunningMission(DistanceMissions);
    } else if (counter->collisions >= CollisionChances) {
        counter->setEnabled(false);
        HandleMissionStatusUI(false);
        startmission = false;
    }
}

// currentCheckPoint counts the enemies shot down, tempHelicopters holds one entry per enemy. With the clock
// (destroyHeli, from a car's turret) the mission is won or lost; without it (Helishootmission, from the
// player's helicopter) it can only be won: losing the helicopter reloads the scene.
void MissionsManager::checkHeliMission() {
    MissionsUI* ui = MissionsUI::instance.get();
    auto hideHealth = [&] {
        if (ui) setWidgetShown(ui->HeliHealthSlider, false);
    };
    const int enemies = int(tempHelicopters.size());
    if (startTimer) {
        if (currentCheckPoint < enemies && timeOut()) {
            hideHealth();
            DeactivateHelipoints();
            HandleMissionStatusUI(false);
            if (!GameKit::playerInVehicle())
                armCarOn(world().find(CarName), false);
            else
                armCarAbove(playerPoint(), false);
            tempHelicopters.clear();
        } else if (currentCheckPoint == enemies && timeLeftToWin()) {
            DeactivateHelipoints();
            HandleMissionStatusUI(true);
            hideHealth();
            payRunningMission(heliMissions);
            armCarAbove(playerPoint(), false);
        } else {
            return;
        }
        startTimer = false;
        startmission = false;
        InCarMission = false;
        currentCheckPoint = 0;
        freeCursor();
        return;
    }
    if (currentCheckPoint != enemies) return;
    DeactivateHelipoints();
    HandleMissionStatusUI(true);
    hideHealth();
    payRunningMission(heliMissions);
    if (GameObject* point = playerPoint()) {
        GameObject& helicopter = point->transform().root().gameObject();
        if (HeliComponents* heli = helicopter.getComponent<HeliComponents>()) setShown(heli->weaponturret, false);
        setTurretMoverEnabled(helicopter.getComponent<engine::TurretMover>(), false);
    }
    startmission = false;
    InCarMission = false;
    currentCheckPoint = 0;
    freeCursor();
    hideHealth();
}

bool MissionsManager::CheckForDestinationsReached() {
    std::size_t reached = 0;
    for (const auto& point : tempDestinations) {
        if (!isReached(point)) {
            dropedAll = false;
            continue;
        }
        if (++reached == tempDestinations.size()) {
            point->getComponent<destination>()->reached = false;
            point->setActive(false);
            dropedAll = true;
        }
    }
    return dropedAll;
}

void MissionsManager::CheckAllPicked(int ind) {
    for (const PickUpMission& record : pickUpMissions) {
        if (record.missionName != currentMission) continue;
        if (currentCheckPoint != int(record.PeopleTopickup.size())) continue;
        for (std::size_t i = 0; i < tempDestinations.size(); ++i) {
            if (int(i) == ind && !isReached(tempDestinations[i])) {
                peopletoPick.clear();
                setShown(tempDestinations[i], true);
                break;
            }
            engine::Log::info("same");
        }
    }
}

void MissionsManager::check() {
    if (!peopletoPick.empty()) return;
    for (std::size_t i = 0; i < pickUpMissions.size(); ++i) {
        const PickUpMission& record = pickUpMissions[i];
        if (record.missionName != currentMission) continue;
        for (auto& spot : record.PeopleTopickup) setShown(spot, false);
        if (record.type == missionType::PoliceChase) setPoliceChase(int(i));
    }
}

void MissionsManager::DeactivateHelipoints() {
    if (GameObject* holder = world().find(Helis)) setChildrenShown(Handle<GameObject>(holder), false);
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
        CarRadio::stopSongs();
        missionTypeOAllLocal = MissionTypeOverall::none;
        GameKit::playSound(SoundType::MComplete);
        muteMusic();
        if (ui) {
            setShown(ui->GeneralPopup, true);
            GameKit::showProgressText("");
            setShown(ui->timerText, false);
            setChildLabel(ui->GeneralPopup, "Mission Passed");
            setShown(ui->firebutton, false);
        }
    } else {
        engine::Analytics::progressionFail("Mission Failed  :" + currentMission + kindText(missionTypeOAllLocal));
        if (AdsManager* ads = AdsManager::_Instance.get()) ads->LoseAds();
        GameKit::playSound(SoundType::MFail);
        missionTypeOAllLocal = MissionTypeOverall::none;
        if (ui) setShown(ui->failedPopup, true);
        muteMusic();
        if (ui) {
            GameKit::showProgressText("");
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
    GameKit::earnCoins(i);
    if (MissionsUI* ui = MissionsUI::instance.get()) setLabel(ui->Rewardtext, "Your Reward: " + std::to_string(i));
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
    if (!GameKit::playerInVehicle()) {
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
        .op("Init", &M::Init)
        .op("CheckAllPicked", &M::CheckAllPicked)
        .op("check", &M::check)
        .op("DeactivateHelipoints", &M::DeactivateHelipoints)
        .op("spawnPoepleTopickup", &M::spawnPoepleTopickup)
        .op("PickUpMissionStarter", &M::PickUpMissionStarter)
        .op("setPoliceChase", &M::setPoliceChase)
        .op("BarrierMissionStarter", &M::BarrierMissionStarter)
        .op("HeliMissionStarter", &M::HeliMissionStarter)
        .op("spawnHeli", &M::spawnHeli)
        .op("SimpleBreifCaseM", &M::SimpleBreifCaseM);
}

RESET_STATICS(MissionsManager) {
    MissionsManager::instance.reset();
    MissionsManager::OnpickedMission.clear();
}
