#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"

class MissionsManager;

// Gates to drive through in order against the clock. The player must already drive a car: it is put at the
// start point and held until the 3-2-1 countdown ends, while the clock already runs.
class CheckpointsKind {
public:
    static const MissionKind kind;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    static void judge(MissionsManager& missions);
};
