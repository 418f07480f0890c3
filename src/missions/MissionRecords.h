#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "missions/MissionKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The mission catalogue of a play scene: one plain record per mission, filled in the scene. A mission is
// found by its missionName, which equals the name of the mission spot that offers it. Times are seconds,
// rewards coins. A "point" is an object whose transform is used.

// Coins to collect against the clock.
struct CoinsMission {
    std::string missionName;
    engine::Handle<engine::GameObject> CoinTemplate;                // copied to every location
    std::vector<engine::Handle<engine::GameObject>> missionArrows;  // shown when the mission is created
    // One coin per point; the first point's object is shown when the coins are placed.
    std::vector<engine::Handle<engine::GameObject>> Locations;
    engine::Handle<engine::GameObject> Carspwanpoint;  // where a car is created for a player on foot; may be empty
    float Missiontime = 0;
    int NumberOfCoins = 0;  // the count that matters is the number of Locations
    int reward = 0;
};

// Gates to drive through in order against the clock.
struct CheckPointsMission {
    std::string missionName;
    float Missiontime = 0;
    std::vector<engine::Handle<engine::GameObject>> missionArrows;
    engine::Handle<engine::GameObject> checkpointsParent;  // its children, in order, are the gates
    engine::Handle<engine::GameObject> Carspwanpoint;      // no car is created for this kind
    // Where the player's car is put and held during the start countdown.
    engine::Handle<engine::GameObject> Startpoint;
    int reward = 0;
};

// Passengers to pick up and drop off.
struct PickUpMission {
    std::string missionName;
    missionType type = missionType::simplecoins;  // PoliceChase or PickUpMultiple
    float Missiontime = 0;
    engine::Handle<engine::GameObject> Indicator;
    std::vector<engine::Handle<engine::GameObject>> missionArrows;
    int reward = 0;
    std::vector<engine::Handle<engine::GameObject>> destination;  // drop-off points, in order
    std::vector<engine::Handle<engine::GameObject>>
        templates;  // passenger figures; each passenger copies one chosen at random
    engine::Handle<engine::GameObject> Carspwanpoint;
    std::vector<engine::Handle<engine::GameObject>>
        PeopleTopickup;  // where the passengers wait, in the order they are revealed
    std::vector<engine::Handle<engine::GameObject>> policeCars;  // only the first entry is used
};

// Barriers to shoot down against the clock.
struct BarrierMission {
    std::string missionName;
    float Missiontime = 0;
    std::vector<engine::Handle<engine::GameObject>> missionArrows;
    engine::Handle<engine::GameObject> BarrierParent;  // its children, in order, are the barriers
    engine::Handle<engine::GameObject> Carspwanpoint;
    int reward = 0;
};

// A briefcase to fetch against the clock.
struct SimpleBreifCase {
    std::string missionName;
    float Missiontime = 0;
    engine::Handle<engine::GameObject> Indicator;
    engine::Handle<engine::GameObject> Breifcase;      // template
    engine::Handle<engine::GameObject> location;       // where the briefcase is put; its object marks the place
    engine::Handle<engine::GameObject> Carspawnpoint;  // spelled so in this record
    int reward = 0;
    std::vector<engine::Handle<engine::GameObject>> missionArrows;
    engine::Handle<engine::GameObject> camera;  // the cut-scene camera of the opening scene
};

// 3 km of driving without too many hits; no clock.
struct DistanceMission {
    std::string missionName;
    int CollisionChances = 0;  // hits with traffic at which the mission is lost
    engine::Handle<engine::GameObject> Carspwanpoint;
    int reward = 0;
};

// Enemy helicopters to shoot down.
struct HeliMissions {
    std::string missionName;
    ::missionType missionType = ::missionType::destroyHeli;  // destroyHeli or Helishootmission
    int reward = 0;
    float Missiontime = 0;  // destroyHeli only
    bool HasTimer = false;
    bool IsGroundedHeli = false;  // true: every enemy placed at once; false: one enemy at a time
    engine::Handle<engine::GameObject> Carspwanpoint;
    engine::Handle<engine::GameObject> Indicator;
    std::vector<engine::Handle<engine::GameObject>> heliTemplate;    // only the first entry is used
    std::vector<engine::Handle<engine::GameObject>> spawnLocations;  // one enemy per point, in order
};

// Calls visit(record, index) for every record whose missionName is name, in list order. The name is read
// again before every record, so a visit that changes it (paying a reward empties the running mission's name)
// leaves the later records alone.
template <class Record, class Visit>
void forEachRecordNamed(const std::vector<Record>& records, const std::string& name, Visit&& visit) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].missionName == name) visit(records[i], i);
}
