#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"

class MissionsManager;

// Enemy helicopters to shoot down: from a car's turret (destroyHeli, procedural, against the clock) or from
// the player's helicopter (Helishootmission, not procedural, no clock). Other pairings set nothing up.
class HeliKind {
public:
    static const MissionKind kind;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    // Arms the player's car and places the enemies of the running helicopter mission.
    static void start(MissionsManager& missions);
    static void judge(MissionsManager& missions);
    // The operations of the manager of the same names (MissionsManager.h says what they do).
    static void spawnHeli(MissionsManager& missions, int i);
    static void DeactivateHelipoints(MissionsManager& missions);
};
