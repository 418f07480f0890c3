#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "missions/MissionKinds.h"
#include "missions/MissionRecords.h"
#include "missions/PickedEvent.h"
#include "objectives/MissionProgress.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// The mission manager of the play scene: the catalogue of every mission the scene offers, the creation
// of the accepted mission, its clock, the per-frame judgement and the end of a mission in either outcome.
// Its statics and lists (MissionProgress) are shared with the objectives in the world: objectives advance
// the counters and empty the lists, the rules read them every frame.
class MissionsManager : public MissionProgress {
public:
    MissionStates missionState = MissionStates::none;
    std::vector<CoinsMission> coinsMissionHolder;
    std::vector<CheckPointsMission> checkPointsMissions;
    std::vector<PickUpMission> pickUpMissions;
    std::vector<BarrierMission> barrierMissions;
    std::vector<SimpleBreifCase> SimpleBreifCaseMission;
    std::vector<DistanceMission> DistanceMissions;
    std::vector<HeliMissions> heliMissions;

    static engine::Handle<MissionsManager> instance;

    engine::Handle<engine::GameObject> particleParent;  // its children are the mission spots' markers
    engine::Handle<engine::GameObject> GenericCar;      // template of the car made for a player on foot
    engine::Handle<engine::GameObject> CutSceneCamera;
    bool startTimer = false;     // the mission clock runs
    bool startmission = false;   // a mission is being judged
    float totaltime = 0;         // seconds left on the clock
    std::string currentMission;  // emptied when a reward is paid

    MissionTypeOverall missionTypeOAllLocal = MissionTypeOverall::none;
    // Names of the objects a mission creates; the end of a mission finds them by these names.
    std::string PeopleTopick;
    std::string CarsHolder;
    std::string Coins;
    std::string Helis;
    std::string CarName;
    std::vector<engine::Handle<engine::GameObject>> BarrierParents;
    std::vector<engine::Handle<engine::GameObject>> destinations;
    std::vector<engine::Handle<engine::GameObject>> pickups;

    static PickedEvent OnpickedMission;

    void start();
    // While a mission is judged (startTimer or startmission): the clock, then the rules.
    void update();

    // Marks a mission picked, shows the mission HUD, hides the spot markers, sends the start event and sets
    // up every record of that kind whose missionName equals `name` (none matching: no set-up, no clock).
    void createMision(std::string name, MissionTypeOverall missionTypeOverall, bool isProcedural);
    void EnableMissionThings();
    void ToggleAllMissionParticle(bool flag) override;
    bool missionStarted() const override { return startmission; }
    float missionTimeLeft() const override { return totaltime; }
    // A picked mission that waits for the player to sit in a vehicle: hides the car's markers and runs the
    // starter of its kind.
    void StartWaitingMission(CarComponents* car) override;
    // For a player on foot: a copy of GenericCar at the point's position and local rotation, switched to its
    // drivable form and named CarName. Nothing for a player in a vehicle or without a point.
    void SpawnCarForMission(engine::Handle<engine::GameObject> point);
    void SpawnCoins(int i);

    // Reveals passenger j of pickup record i: a copy of one of its templates, chosen at random, at point j,
    // under the PeopleTopick holder, added to peopletoPick.
    void spawnPoepleTopickup(int i, int j);
    // The starters guard themselves, so that the boarding logic may call them every frame: this one, the
    // barrier starter and SimpleBreifCaseM do nothing while the clock runs; the helicopter starter only
    // rewrites its label while a mission is judged.
    // Starts the running pickup mission; only a PickUpMultiple record places its first passenger.
    void PickUpMissionStarter();
    // Every passenger of pickup record ind is aboard: the scene's police cars and one copy of the first
    // police template per passenger template chase the player's car.
    void setPoliceChase(int ind);
    // Arms the player's car and shows the first barrier of the running barrier mission.
    void BarrierMissionStarter();
    // Arms the player's car and places the enemies of the running helicopter mission.
    void HeliMissionStarter();
    // Places the enemies of helicopter record i under the Helis holder: one at a time (placeholders in
    // tempHelicopters, one per spawn location) or all at once with only the first shown.
    void spawnHeli(int i);
    // The 22-second opening scene of a procedural briefcase mission, seen through cam.
    engine::Routine PlayeCutScene(engine::Handle<engine::GameObject> cam);
    // Places the briefcase of the running briefcase mission and starts its clock.
    void SimpleBreifCaseM();

    // One frame of the clock: from 0 up, totaltime loses the frame time and the label under timerText shows
    // minutes ":" seconds, each with two digits at least (negative in the frame it drops below 0); below 0
    // it stops at 0 and shows "0".
    void Starttimer();
    // The rules of the running kind. A timed mission is lost once totaltime is 0 or less with its objective
    // unfinished; it is won when its objective is finished while time was left before this frame's tick, so
    // an objective finished in the very frame the clock runs out wins. A distance mission is lost once its
    // hits reach the allowance, also when they pass it between two frames or in the 3 km frame.
    void CheckSucces();
    // True once every drop-off point in tempDestinations is reached; the last point is then hidden and its
    // mark cleared. An empty list returns the last answer.
    bool CheckForDestinationsReached();
    // Once every passenger of the running pickup mission is aboard: shows drop-off point ind unless it is
    // already reached, writing "same" for every point passed on the way.
    void CheckAllPicked(int ind) override;
    // Once no passenger is left waiting: hides the pickup spots and starts the police chase.
    void check() override;
    // A passenger is aboard: for the running pickup mission, the passenger at the index of the count picked
    // up so far, if the mission has that many.
    void spawnNextPassenger() override;
    // Hides every child of the enemy helicopters' holder, if there is one.
    void DeactivateHelipoints();
    // Ends the running mission, won when flag is true: outcome popup, sound, ads, analytics, and every shared
    // counter, list and HUD element reset. startTimer and currentMission are left as they are.
    void HandleMissionStatusUI(bool flag);
    // Pays i coins into the balance, stores and shows it, and empties currentMission, so that no later
    // record of the same name is paid again.
    void RewardUser(int i);
    // Gives the mission up (the HUD's abort button): ends it as lost and removes what it placed.
    void AbbortMission();
    void ClearLists();
    // Hides every object tagged "Destinations" or "Pickups".
    void OnEndMission();
    void Init();
    void DeactivateArows(const std::vector<engine::Handle<engine::GameObject>>& list);

    // What the mission kinds (missions/kinds) share with the manager while a mission runs.

    // Pays the reward of every record of the list named currentMission (one: paying empties the name).
    template <class Record>
    void payRunningMission(const std::vector<Record>& records) {
        forEachRecordNamed(records, currentMission,
                           [this](const Record& record, std::size_t) { RewardUser(record.reward); });
    }
    bool timeLeftToWin() const { return clockBeforeTick > 0; }
    bool timeOut() const { return totaltime <= 0; }

    float minutes = 0;
    float seconds = 0;
    int currentBarMission = 0;
    std::vector<engine::Handle<engine::GameObject>> InstantiatedCars;
    ::missionType MissionType = ::missionType::simplecoins;
    bool dropedAll = false;
    float clockBeforeTick = 0;  // totaltime before this frame's tick of the clock
};
