/*
 * Loads the game's real city scene and checks its layout and its mission data against each other.
 * The fixture collects the ground boxes of the solid buildings once per test, and the tests hold
 * them against the reserved sites, the streets and the mission spots. The last test also matches
 * the spots in the scene with the records of the missions manager. A change to the scene data can
 * therefore fail here without any change to code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "missions/MissionTrigger.h"
#include "missions/MissionsManager.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/traffic/RoadNetwork.h"

using namespace engine;

namespace {

// A rectangle on the ground in metres, from its lowest corner (x0, z0) to its highest (x1, z1);
// overlaps needs them in that order.
struct Site {
    const char* name;
    float x0, z0, x1, z1;
    bool policeStation = false;  // the police station stands here (its site is a corner of the plaza)
};

// The sites docs/city.md reserves.
const Site kSites[] = {
    {"plaza", -115, -115, 115, 115, true}, {"showroom", 85, 85, 115, 115},
    {"clothing shop", -115, 85, -85, 115}, {"police station", 85, -115, 115, -85, true},
    {"helipad", -20, -175, 20, -135},      {"park", -215, -215, -135, -135},
};

struct Footprint {
    std::string name;
    Bounds bounds;
};

// Compares on the ground only, ignoring height. The comparisons are strict, so touching is no
// overlap: a building that ends at x = 85 does not stand on a site that starts there.
bool overlaps(const Bounds& b, float x0, float z0, float x1, float z1) {
    return b.min.x < x1 && x0 < b.max.x && b.min.z < z1 && z0 < b.max.z;
}

class CityData : public ::testing::Test {
protected:
    // Components are registered before the scenes are read and loaded, as scene files name them by
    // type. The checks are EXPECTs because a fatal ASSERT cannot be used in a constructor.
    CityData() {
        Registration::resetStatics();
        registerGameComponents();
        std::string error;
        EXPECT_TRUE(registerGameScenes(world, gameDataDirectory(), error)) << error;
        EXPECT_TRUE(world.loadSceneNow(2));
        // Triggers are left out: they mark an area without blocking it.
        for (GameObject* o : world.findAllWithTag("Collider"))
            if (auto* box = o->getComponent<BoxCollider>(); box && !box->isTrigger())
                buildings.push_back({o->name(), box->bounds()});
    }
    ~CityData() override { Registration::resetStatics(); }

    World world;
    std::vector<Footprint> buildings;
};

}  // namespace

TEST_F(CityData, TheReservedSitesAreFreeOfBuildings) {
    // Without this, an empty or half-loaded city would pass, as the loops below would have little
    // or nothing to check.
    ASSERT_GT(buildings.size(), 200u);
    for (const Site& site : kSites)
        for (const Footprint& b : buildings) {
            // The exemption needs both the name and the site, so the police station on the helipad
            // would still fail.
            if (b.name == "Police Station" && site.policeStation) continue;
            EXPECT_FALSE(overlaps(b.bounds, site.x0, site.z0, site.x1, site.z1)) << b.name << " on the " << site.name;
        }
}

TEST_F(CityData, TheStreetsSpanMoreThanAKilometreAndStayClearOfBuildings) {
    const RoadNetwork* roads = world.findObjectOfType<RoadNetwork>();
    ASSERT_NE(roads, nullptr);
    // One range serves both axes. The junction radius is added at each end because junctions are
    // stored by their centres: centres from -490 to 490 with a radius of 10 would span 1000.
    float lo = 1e9f, hi = -1e9f;
    for (const Vec3& j : roads->junctions) lo = std::min({lo, j.x, j.z}), hi = std::max({hi, j.x, j.z});
    EXPECT_GE(hi - lo + 2 * roads->junctionRadius, 1000.f);
    // The carriageway and pavements of every street: a building on them would stand in the traffic's way.
    for (const RoadLink& r : roads->roads) {
        const Vec3 a = roads->junctions[std::size_t(r.from)], b = roads->junctions[std::size_t(r.to)];
        // The box round both ends is widened by this on every side, so it takes in the junctions
        // too. A street from (0, 0) to (0, 100) with a width of 10 is checked over x -10 to 10 and
        // z -10 to 110. The min and max let a link run in either direction.
        const float w = roads->junctionRadius;
        for (const Footprint& f : buildings)
            EXPECT_FALSE(overlaps(f.bounds, std::min(a.x, b.x) - w, std::min(a.z, b.z) - w, std::max(a.x, b.x) + w,
                                  std::max(a.z, b.z) + w))
                << f.name << " on the street from " << r.from << " to " << r.to;
    }
}

TEST_F(CityData, EveryMissionKindHasASpotAndEverySpotItsRecord) {
    const MissionsManager* manager = world.findObjectOfType<MissionsManager>();
    ASSERT_NE(manager, nullptr);
    // Keyed by kind and name together, so a spot cannot match a record of another kind that shares
    // its name.
    std::set<std::pair<MissionTypeOverall, std::string>> records;
    // Generic because each list has its own record type; they share the missionName field.
    const auto add = [&](MissionTypeOverall kind, const auto& list) {
        for (const auto& record : list) records.insert({kind, record.missionName});
    };
    add(MissionTypeOverall::coinsMission, manager->coinsMissionHolder);
    add(MissionTypeOverall::checkpointsMission, manager->checkPointsMissions);
    add(MissionTypeOverall::PickupMission, manager->pickUpMissions);
    add(MissionTypeOverall::barrierMission, manager->barrierMissions);
    add(MissionTypeOverall::simpleBreifCase, manager->SimpleBreifCaseMission);
    add(MissionTypeOverall::distanceMission, manager->DistanceMissions);
    add(MissionTypeOverall::HeliMission, manager->heliMissions);

    std::set<MissionTypeOverall> offered;
    std::vector<MissionTrigger*> spots;
    for (const auto& o : world.objects())
        if (o->inWorld())
            if (auto* spot = o->getComponent<MissionTrigger>()) spots.push_back(spot);
    for (MissionTrigger* spot : spots) {
        EXPECT_TRUE(records.count({spot->missionType, spot->missionName})) << spot->missionName;
        offered.insert(spot->missionType);
        const Vec3 p = spot->transform().position();
        // Keeps a square of 6 by 6 metres round the spot clear, so a player can get to it.
        for (const Footprint& b : buildings)
            EXPECT_FALSE(overlaps(b.bounds, p.x - 3, p.z - 3, p.x + 3, p.z + 3))
                << spot->missionName << " in " << b.name;
    }
    // One for each kind added above; a new kind needs its own add and a higher count here.
    EXPECT_EQ(offered.size(), 7u);
    // Both kinds of helicopter mission are offered.
    std::set<missionType> heli;
    for (const HeliMissions& m : manager->heliMissions) heli.insert(m.missionType);
    EXPECT_EQ(heli.size(), 2u);
}
