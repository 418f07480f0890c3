#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CarComponents;

// What the running mission shares with the pieces it places in the world and with the boarding logic: the
// objectives advance the counters and empty the lists, the mission's rules read them every frame. It sits
// below the mission code; the play scene's mission manager is a MissionProgress, so objectives and vehicles
// reach the running mission through `running` without knowing the manager. The statics belong to the
// process, the lists to the manager of the scene.
class MissionProgress : public engine::Component {
public:
    // The mission manager of the play scene (MissionsManager::instance), as the folders below it see it.
    static engine::Handle<MissionProgress> running;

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

    // The player has sat down in a vehicle (car: its record, or none): a mission that was picked and waits
    // for a vehicle hides the car's markers and starts.
    virtual void StartWaitingMission(CarComponents* car) = 0;
    // Shows or hides the markers of every mission spot.
    virtual void ToggleAllMissionParticle(bool flag) = 0;
    // After a pickup: shows drop-off point ind once every passenger is aboard (the manager's CheckAllPicked).
    virtual void CheckAllPicked(int ind) { (void)ind; }
    // After a pickup: hides the pickup spots once nobody waits and starts a police chase (the manager's check).
    virtual void check() {}
    // A mission is being judged (the manager's startmission).
    virtual bool missionStarted() const { return false; }
    // Seconds left on the mission clock (the manager's totaltime).
    virtual float missionTimeLeft() const { return 0; }
    // After a pickup: reveals the next passenger of the running pickup mission, if one is left to come.
    virtual void spawnNextPassenger() {}
};
