#pragma once
#include <string>
#include <vector>

#include "missions/MissionKinds.h"
#include "missions/MissionRecords.h"
#include "missions/PickedEvent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The mission manager of the play scene: the catalogue of every mission the scene offers, the creation
// of the accepted mission, its clock, the per-frame judgement and the end of a mission in either outcome.
// Its statics and lists are shared with the objectives in the world: objectives advance the counters and
// empty the lists, the rules read them every frame. The statics belong to the process, not to the scene.
class MissionsManager : public engine::Component {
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

    static int currentCheckPoint;  // coins collected, gates passed, passengers picked up, enemies shot down
    static int currentBarrierDestroyed;
    static int CurrentDestination;
    static int CollisionChances;
    static bool InCarMission;

    std::vector<engine::Handle<engine::GameObject>> tempCoins;
    std::vector<engine::Handle<engine::GameObject>> tempcheckpoints;
    std::vector<engine::Handle<engine::GameObject>> tempBarriers;
    std::vector<engine::Handle<engine::GameObject>> peopletoPick;
    std::vector<engine::Handle<engine::GameObject>> tempPoliceCars;
    std::vector<engine::Handle<engine::GameObject>> tempDestinations;
    std::vector<engine::Handle<engine::GameObject>> tempHelicopters;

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
    void ToggleAllMissionParticle(bool flag);
    // A copy of GenericCar at the point, named CarName, for a player on foot; nothing in a vehicle.
    void SpawnCarForMission(engine::Handle<engine::GameObject> point);
    void SpawnCoins(int i);

    // One frame of the clock: from 0 up, totaltime loses the frame time and the label under timerText shows
    // minutes ":" seconds, each with two digits at least (negative in the frame it drops below 0); below 0
    // it stops at 0 and shows "0".
    void Starttimer();
    // The rules of the running kind: a timed mission is lost once totaltime is 0 or less.
    void CheckSucces();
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

private:
    void createCoinsMission(const std::string& name);
    void checkCoinsMission();

    float minutes = 0;
    float seconds = 0;
    int currentBarMission = 0;
    std::vector<engine::Handle<engine::GameObject>> InstantiatedCars;
    ::missionType MissionType = ::missionType::simplecoins;
    bool dropedAll = false;
};
