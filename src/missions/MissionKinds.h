#pragma once
#include <cstdint>
#include <string>

// The kind of a mission; its name (as spelled here) is part of the mission analytics texts.
enum class MissionTypeOverall : std::int32_t {
    none = 0,
    coinsMission = 1,
    checkpointsMission = 2,
    PickupMission = 3,
    barrierMission = 4,
    simpleBreifCase = 5,
    distanceMission = 6,
    HeliMission = 7,
};

// The variant of a pickup or helicopter mission.
enum class missionType : std::int32_t {
    simplecoins = 0,
    rampcoins = 1,
    PoliceChase = 2,
    PickUpMultiple = 3,
    destroyHeli = 4,
    Helishootmission = 5,
};

// Only none and Picked are ever assigned: Picked from a mission's creation to its end.
enum class MissionStates : std::int32_t {
    none = 0,
    Picked = 1,
    Started = 2,
    Ended = 3,
};

// "coinsMission" for MissionTypeOverall::coinsMission (the names describeMissionKinds registers); the number itself for
// a value outside the enumeration.
std::string missionKindName(MissionTypeOverall kind);

// Registers the names of the three enumerations for scene files and scripts. Every component holding one of
// them calls it in its description first; calling it again changes nothing.
void describeMissionKinds();
