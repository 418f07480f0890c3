/*
 * Registers the names of the mission enumerations and turns a mission kind back into its name.
 * Both sides share the engine's name table, so missionKindName finds names only after
 * describeMissionKinds has run.
 */
#include "missions/MissionKinds.h"

#include "platform/scene/Describe.h"

std::string missionKindName(MissionTypeOverall kind) {
    // A null result means no name is registered for the value: PickupMission gives "PickupMission"
    // once described, but "3" before that.
    if (const std::string* name = engine::EnumNames<MissionTypeOverall>::nameOf(kind)) return *name;
    return std::to_string(static_cast<std::int32_t>(kind));
}

void describeMissionKinds() {
    // An enumerator left out of this list is still a valid value, but missionKindName would give
    // its number.
    engine::describe<MissionTypeOverall>("MissionTypeOverall")
        .VALUE(MissionTypeOverall, none)
        .VALUE(MissionTypeOverall, coinsMission)
        .VALUE(MissionTypeOverall, checkpointsMission)
        .VALUE(MissionTypeOverall, PickupMission)
        .VALUE(MissionTypeOverall, barrierMission)
        .VALUE(MissionTypeOverall, simpleBreifCase)
        .VALUE(MissionTypeOverall, distanceMission)
        .VALUE(MissionTypeOverall, HeliMission);
    engine::describe<missionType>("missionType")
        .VALUE(missionType, simplecoins)
        .VALUE(missionType, rampcoins)
        .VALUE(missionType, PoliceChase)
        .VALUE(missionType, PickUpMultiple)
        .VALUE(missionType, destroyHeli)
        .VALUE(missionType, Helishootmission);
    engine::describe<MissionStates>("MissionStates")
        .VALUE(MissionStates, none)
        .VALUE(MissionStates, Picked)
        .VALUE(MissionStates, Started)
        .VALUE(MissionStates, Ended);
}
