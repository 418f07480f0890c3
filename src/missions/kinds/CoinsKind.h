#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"

class MissionsManager;

// Coins to collect against the clock: the coins are placed at the record's locations, and the mission is
// won when the last one is taken in time (tempCoins empties), lost when the clock runs out first.
class CoinsKind {
public:
    static const MissionKind kind;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    // Places one copy of record i's coin at each of its locations under the Coins holder.
    static void spawnCoins(MissionsManager& missions, int i);
    static void judge(MissionsManager& missions);
};
