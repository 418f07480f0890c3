#pragma once
#include <string>

#include "missions/MissionKinds.h"

class MissionsManager;

// One kind of mission; each lives in its own file pair under missions/kinds with its creation, set-up and
// rules, and the manager finds it through missionKind() by its MissionTypeOverall.
struct MissionKind {
    // Sets up every record of the kind whose missionName is name (none matching: no set-up, no clock).
    void (*create)(MissionsManager& missions, const std::string& name, bool isProcedural) = nullptr;
    // The player sat down in a vehicle while the mission waited for one; empty for kinds that never wait.
    void (*startWaiting)(MissionsManager& missions) = nullptr;
    // The rules of the running mission, judged every frame while it runs.
    void (*judge)(MissionsManager& missions) = nullptr;
};

// The kind of each MissionTypeOverall value; none, and a value outside the enumeration, do nothing.
const MissionKind& missionKind(MissionTypeOverall type);
