/*
 * Runs pickup missions in two phases that share one clock: collect the passengers, then reach the
 * drop-off points. peopletoPick marks the phase, since judge treats a non-empty list as still
 * collecting, and currentCheckPoint counts pickups and selects the next spot. The steps build on
 * each other: spawnNextPassenger while spots remain, CheckAllPicked to empty the list and show a
 * drop-off, then check to hide the pickup spots and, in a police chase, release the chasers. From
 * then on judge depends on CheckForDestinationsReached and tempDestinations.
 */
#include "missions/kinds/PickupKind.h"

#include <cstddef>

#include "hub/GameKit.h"
#include "missions/MissionWorld.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "objectives/destination.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/vehicles/VehicleChaseAI.h"

using engine::GameObject;
using engine::Handle;
using engine::setShown;

const MissionKind PickupKind::kind{&PickupKind::create, &PickupKind::start, &PickupKind::judge};

void PickupKind::create(MissionsManager& m, const std::string& name, bool) {
    m.peopletoPick.clear();
    m.missionTypeOAllLocal = MissionTypeOverall::PickupMission;
    forEachRecordNamed(m.pickUpMissions, name, [&](const PickUpMission& record, std::size_t i) {
        m.currentMission = name;
        m.SpawnCarForMission(record.Carspwanpoint);
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        if (record.type == missionType::PoliceChase) {
            m.startTimer = true;
            // The holder must exist before the passenger is placed, because spawnPoepleTopickup
            // finds it by name and otherwise gives the passenger no parent.
            m.world().createObject(m.PeopleTopick);
            spawnPoepleTopickup(m, int(i), 0);
            listDestinations(m, record);
            m.totaltime = record.Missiontime;
        } else {
            // Other types wait for a vehicle: start runs now if the player is already in one, or
            // later through kind when they board.
            m.startmission = false;
            bool inVehicle = GameKit::playerInVehicle();
            if (inVehicle) start(m);
            if (MissionsUI* ui = MissionsUI::instance.get()) setShown(ui->AbbortMissionButton, inVehicle);
        }
    });
}

void PickupKind::spawnPoepleTopickup(MissionsManager& m, int i, int j) {
    if (i < 0 || std::size_t(i) >= m.pickUpMissions.size()) return;
    const PickUpMission& record = m.pickUpMissions[std::size_t(i)];
    if (j < 0 || std::size_t(j) >= record.PeopleTopickup.size() || record.templates.empty()) return;
    // The template is drawn at random while j fixes the place; the checks above keep the range
    // from being empty.
    const int pick = engine::Random::range(0, int(record.templates.size()));
    const Handle<GameObject>& chosen = record.templates[std::size_t(pick)];
    const Handle<GameObject>& spot = record.PeopleTopickup[std::size_t(j)];
    setShown(spot, true);
    if (!chosen || !spot) return;
    engine::World& world = m.world();
    GameObject* holder = world.find(m.PeopleTopick);
    engine::Transform& at = spot->transform();
    GameObject& passenger =
        world.instantiate(*chosen, at.position(), at.localRotation(), holder ? &holder->transform() : nullptr);
    m.peopletoPick.push_back(passenger);
}

void PickupKind::start(MissionsManager& m) {
    // A running clock means the mission is under way, so boarding again places no second
    // passenger.
    if (m.startTimer) return;
    MissionsUI* ui = MissionsUI::instance.get();
    forEachRecordNamed(m.pickUpMissions, m.currentMission, [&](const PickUpMission& record, std::size_t i) {
        m.startmission = true;
        if (ui) setShown(ui->AbbortMissionButton, true);
        if (record.type != missionType::PickUpMultiple) return;
        m.world().createObject(m.PeopleTopick);
        spawnPoepleTopickup(m, int(i), 0);
        GameKit::showProgress("Poeple ", m.currentCheckPoint, m.peopletoPick.size());
        listDestinations(m, record);
        m.startTimer = true;
        m.totaltime = record.Missiontime;
    });
}

void PickupKind::listDestinations(MissionsManager& m, const PickUpMission& record) {
    for (auto& point : record.destination) {
        if (!point) continue;
        if (destination* stop = point->getComponent<destination>()) stop->reached = false;
        // The ind of CheckAllPicked is a position in this list, where missing points are left out
        // and so shift later ones down.
        m.tempDestinations.push_back(point);
    }
}

void PickupKind::spawnNextPassenger(MissionsManager& m) {
    forEachRecordNamed(m.pickUpMissions, m.currentMission, [&](const PickUpMission& record, std::size_t i) {
        // The count of pickups doubles as the index of the next spot: with three spots, a count of
        // 1 places the second passenger and a count of 3 places none.
        if (std::size_t(m.currentCheckPoint) < record.PeopleTopickup.size())
            spawnPoepleTopickup(m, int(i), m.currentCheckPoint);
    });
}

void PickupKind::setPoliceChase(MissionsManager& m, int ind) {
    if (ind < 0 || std::size_t(ind) >= m.pickUpMissions.size()) return;
    engine::World& world = m.world();
    GameObject* target = MissionWorld::secondPlayerPoint();
    // The car the boarding machine has chosen: the player points reach the car only once the player sits.
    GameObject* targetCar = MissionWorld::playerCar();
    // This search runs before the new chasers are made, so it reaches only cars already in the
    // world; they are set to chase even if the record has no police car to copy.
    for (GameObject* police : world.findAllWithTag("PoliceCars")) {
        if (engine::VehicleChaseAI* ai = police->getComponentInChildren<engine::VehicleChaseAI>(true)) {
            ai->mode = engine::ChaseMode::Chase;
            ai->chaseTarget = Handle<GameObject>(targetCar);
        }
    }
    GameObject& holder = world.createObject(m.CarsHolder);
    const PickUpMission& record = m.pickUpMissions[std::size_t(ind)];
    if (record.policeCars.empty() || !record.policeCars.front()) return;
    GameObject& original = *record.policeCars.front();
    // One chaser per passenger template, a count the game has always used for the chase.
    for (std::size_t n = 0; n < record.templates.size(); ++n) {
        GameObject& chaser = world.instantiate(original, original.transform().position(),
                                               original.transform().rotation(), &holder.transform());
        if (engine::VehicleChaseAI* ai = chaser.getComponentInChildren<engine::VehicleChaseAI>(true))
            ai->chaseTarget = Handle<GameObject>(target);
    }
}

// Judged while the clock runs: first every passenger must be picked up in time (peopletoPick empties when
// the last one is aboard), then every drop-off reached. Only a loss in the drop-off phase or a win removes
// the police cars and the passengers and ends the in-car mission.
void PickupKind::judge(MissionsManager& m) {
    if (!m.startTimer) return;
    if (!m.peopletoPick.empty() && m.timeOut()) {
        m.startTimer = false;
        m.HandleMissionStatusUI(false);
        m.startmission = false;
        return;
    }
    bool droppedAll = CheckForDestinationsReached(m);
    if (droppedAll && m.timeLeftToWin()) {
        m.HandleMissionStatusUI(true);
        m.startTimer = false;
        // Chasers and passengers are placed under these two holders, so destroying the holders
        // removes them too.
        MissionWorld::destroyNamed(m.world(), m.CarsHolder);
        MissionWorld::destroyNamed(m.world(), m.PeopleTopick);
        m.InCarMission = false;
        // CheckForDestinationsReached returns the stored flag unchanged when tempDestinations is
        // empty, so a flag left set here could count again for a later mission.
        m.dropedAll = false;
        m.payRunningMission(m.pickUpMissions);
    } else if (!droppedAll && m.timeOut()) {
        m.HandleMissionStatusUI(false);
        MissionWorld::destroyNamed(m.world(), m.CarsHolder);
        MissionWorld::destroyNamed(m.world(), m.PeopleTopick);
        m.startTimer = false;
        m.InCarMission = false;
    }
}

bool PickupKind::CheckForDestinationsReached(MissionsManager& m) {
    std::size_t reached = 0;
    for (const auto& point : m.tempDestinations) {
        if (!MissionWorld::isReached(point)) {
            m.dropedAll = false;
            continue;
        }
        // Holds only at the last entry and only if all were reached: with three stops, one
        // unreached leaves the count at two. Clearing that last stop's flag means the next call
        // finds it unreached, so judge has to act on a true result in the same frame.
        if (++reached == m.tempDestinations.size()) {
            point->getComponent<destination>()->reached = false;
            point->setActive(false);
            m.dropedAll = true;
        }
    }
    return m.dropedAll;
}

void PickupKind::CheckAllPicked(MissionsManager& m, int ind) {
    forEachRecordNamed(m.pickUpMissions, m.currentMission, [&](const PickUpMission& record, std::size_t) {
        if (m.currentCheckPoint != int(record.PeopleTopickup.size())) return;
        for (std::size_t i = 0; i < m.tempDestinations.size(); ++i) {
            if (int(i) == ind && !MissionWorld::isReached(m.tempDestinations[i])) {
                // Emptying the list ends the collecting phase for judge and lets check do its
                // work; it happens only if the stop at ind is not yet reached.
                m.peopletoPick.clear();
                setShown(m.tempDestinations[i], true);
                break;
            }
            engine::Log::info("same");
        }
    });
}

void PickupKind::check(MissionsManager& m) {
    if (!m.peopletoPick.empty()) return;
    forEachRecordNamed(m.pickUpMissions, m.currentMission, [&](const PickUpMission& record, std::size_t i) {
        for (auto& spot : record.PeopleTopickup) setShown(spot, false);
        // Every call that gets this far in a police chase adds another set of chasers, so check
        // should take effect once per chase.
        if (record.type == missionType::PoliceChase) setPoliceChase(m, int(i));
    });
}
