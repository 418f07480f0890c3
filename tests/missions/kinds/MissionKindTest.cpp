/*
 * Checks the lookup from a MissionTypeOverall value to its set of functions. The parameterised
 * test runs once per real kind and calls its create function, and a separate test covers values
 * that have no kind.
 */
#include <gtest/gtest.h>

#include "missions/MissionsManager.h"
#include "missions/kinds/MissionKind.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
struct KindCase {
    MissionTypeOverall type;
    bool waitsForAVehicle;
};

class MissionKindTable : public ::testing::TestWithParam<KindCase> {
protected:
    MissionKindTable() { engine::Registration::resetStatics(); }
    ~MissionKindTable() override { engine::Registration::resetStatics(); }
    engine::World world;
};
}  // namespace

// Each value of the enumeration finds its own kind: creating a mission of that kind marks it as running.
TEST_P(MissionKindTable, EveryKindIsFoundByItsValue) {
    const KindCase c = GetParam();
    const MissionKind& kind = missionKind(c.type);
    // Every real kind needs both functions, while startWaiting is optional. This is an ASSERT
    // because create is called below and must not be null.
    ASSERT_TRUE(kind.create && kind.judge);
    EXPECT_EQ(kind.startWaiting != nullptr, c.waitsForAVehicle);
    MissionsManager& manager = world.createObject("Missions").addComponent<MissionsManager>();
    // The manager has no records, so the name matches nothing. The type is set all the same and
    // currentMission stays empty, which identifies the kind without building a scene.
    kind.create(manager, "no such mission", false);
    EXPECT_EQ(manager.missionTypeOAllLocal, c.type);
    EXPECT_TRUE(manager.currentMission.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissionKindTable,
                         ::testing::Values(KindCase{MissionTypeOverall::coinsMission, false},
                                           KindCase{MissionTypeOverall::checkpointsMission, false},
                                           KindCase{MissionTypeOverall::PickupMission, true},
                                           KindCase{MissionTypeOverall::barrierMission, true},
                                           KindCase{MissionTypeOverall::simpleBreifCase, true},
                                           KindCase{MissionTypeOverall::distanceMission, false},
                                           KindCase{MissionTypeOverall::HeliMission, true}));

TEST(MissionKindTableEdges, NoneAndUnknownValuesDoNothing) {
    // The lookup returns a kind even for values outside the enumeration, with all three functions
    // null, so a caller has to test a function before calling it.
    for (MissionTypeOverall type : {MissionTypeOverall::none, MissionTypeOverall(8), MissionTypeOverall(-1)}) {
        const MissionKind& kind = missionKind(type);
        EXPECT_FALSE(kind.create || kind.startWaiting || kind.judge) << int(type);
    }
}
