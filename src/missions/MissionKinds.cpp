#include "missions/MissionKinds.h"

#include "platform/scene/Describe.h"

namespace {
struct KindName {
    const char* name;
    MissionTypeOverall kind;
};
constexpr KindName kKindNames[] = {
    {"none", MissionTypeOverall::none},
    {"coinsMission", MissionTypeOverall::coinsMission},
    {"checkpointsMission", MissionTypeOverall::checkpointsMission},
    {"PickupMission", MissionTypeOverall::PickupMission},
    {"barrierMission", MissionTypeOverall::barrierMission},
    {"simpleBreifCase", MissionTypeOverall::simpleBreifCase},
    {"distanceMission", MissionTypeOverall::distanceMission},
    {"HeliMission", MissionTypeOverall::HeliMission},
};
}  // namespace

std::string missionKindName(MissionTypeOverall kind) {
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    return std::to_string(static_cast<std::int32_t>(kind));
}

void describeMissionKinds() {
    auto kinds = engine::describe<MissionTypeOverall>("MissionTypeOverall");
    for (const KindName& entry : kKindNames) kinds.value(entry.name, entry.kind);
    engine::describe<missionType>("missionType")
        .value("simplecoins", missionType::simplecoins)
        .value("rampcoins", missionType::rampcoins)
        .value("PoliceChase", missionType::PoliceChase)
        .value("PickUpMultiple", missionType::PickUpMultiple)
        .value("destroyHeli", missionType::destroyHeli)
        .value("Helishootmission", missionType::Helishootmission);
    engine::describe<MissionStates>("MissionStates")
        .value("none", MissionStates::none)
        .value("Picked", MissionStates::Picked)
        .value("Started", MissionStates::Started)
        .value("Ended", MissionStates::Ended);
}
