#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"

class MissionsManager;

// A distance to drive without crashing, with no clock: judged while startmission is true, from the distance
// counter on the player's car. The counter starts from nothing, so that every distance mission asks for its
// own 3 km.
class DistanceKind {
public:
    static const MissionKind kind;
    // What a distance mission asks the player to drive, in kilometres.
    static constexpr float distanceToDriveKm = 3.0f;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    static void judge(MissionsManager& missions);
};
