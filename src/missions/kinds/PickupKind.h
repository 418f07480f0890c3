#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"

class MissionsManager;
struct PickUpMission;

// Passengers to pick up and drop off against the clock. A police chase starts at once with its first
// passenger and, once everybody is aboard, police cars chase the player's car; several passengers wait for
// the player to sit in a vehicle.
class PickupKind {
public:
    static const MissionKind kind;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    // Starts the running pickup mission; only a PickUpMultiple record places its first passenger.
    static void start(MissionsManager& missions);
    static void judge(MissionsManager& missions);

    // The operations of the manager of the same names (MissionsManager.h says what they do).
    static void spawnPoepleTopickup(MissionsManager& missions, int i, int j);
    static void setPoliceChase(MissionsManager& missions, int ind);
    static bool CheckForDestinationsReached(MissionsManager& missions);
    static void CheckAllPicked(MissionsManager& missions, int ind);
    static void check(MissionsManager& missions);
    static void spawnNextPassenger(MissionsManager& missions);

private:
    // The drop-off points of the record join tempDestinations, each not yet reached: a stop left reached by
    // an earlier play of the mission would never be shown again.
    static void listDestinations(MissionsManager& missions, const PickUpMission& record);
};
