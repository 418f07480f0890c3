#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"

class MissionsManager;

// Barriers to smash from the armed player's car against the clock, one shown at a time. A procedural mission
// taken on foot starts when the player boards a vehicle.
class BarrierKind {
public:
    static const MissionKind kind;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    // Arms the player's car and shows the first barrier of the running barrier mission.
    static void start(MissionsManager& missions);
    static void judge(MissionsManager& missions);
};
