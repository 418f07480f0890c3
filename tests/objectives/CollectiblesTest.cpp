/*
 * Checks how pickups are counted: first which bodies qualify, then how coins taken in free order
 * and gates passed in fixed order advance the counter and the progress label. The fixtures fill
 * the mission manager's lists by hand and call the trigger handlers directly, so no physics
 * contact is needed. Coins and gates share the static MissionsManager::currentCheckPoint, and the
 * tests rely on the base fixture's reset to find it at 0.
 */
#include <vector>

#include "ObjectiveScene.h"
#include "hub/GameKit.h"
#include "objectives/MycheckPointObj.h"
#include "objectives/coin.h"
#include "platform/traffic/TrafficDriver.h"

using engine::GameObject;
using engine::TrafficStatus;

namespace {

struct BodyCase {
    const char* what;
    const char* tag;
    bool hasDriver;
    bool driverOnParent;
    // Applied when hasDriver is true. The "traffic car, no driver" row says Player here yet
    // expects false twice, because no component carries the value.
    TrafficStatus status;
    bool playerCar;
    bool carOrOnFoot;
};

class PlayerBodyTest : public ObjectiveScene, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PlayerBodyTest, QualifiesByTagAndDriverStatus) {
    const BodyCase& c = GetParam();
    GameObject& root = world.createObject("Root");
    GameObject& part = world.createObject("Part");
    part.transform().setParent(&root.transform());
    part.setTag(c.tag);
    // Both queries are made on the child part, so the "driver on parent" row passes only if the
    // lookup also considers the parent.
    if (c.hasDriver) (c.driverOnParent ? root : part).addComponent<engine::TrafficDriver>().status = c.status;
    EXPECT_EQ(GameKit::isPlayerCar(part), c.playerCar) << c.what;
    EXPECT_EQ(GameKit::isCarOrOnFoot(part), c.carOrOnFoot) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PlayerBodyTest,
    ::testing::Values(BodyCase{"car", "Vehicle", false, false, TrafficStatus::EmptyOff, true, true},
                      BodyCase{"on foot", "PlayerTrigger", false, false, TrafficStatus::EmptyOff, false, true},
                      BodyCase{"driven traffic car", "otherVehicle", true, false, TrafficStatus::Player, true, true},
                      BodyCase{"driver on parent", "otherVehicle", true, true, TrafficStatus::Player, true, true},
                      BodyCase{"AI traffic car", "otherVehicle", true, false, TrafficStatus::AI, false, false},
                      BodyCase{"traffic car, no driver", "otherVehicle", false, false, TrafficStatus::Player, false,
                               false},
                      BodyCase{"helicopter", "Player", false, false, TrafficStatus::Player, false, false}));

class CoinTest : public ObjectiveScene {
protected:
    // Five coins listed by the mission, each with its pickup sound and effect template.
    void placeCoins() {
        GameObject& effect = world.createObject("Sparkle", false);
        for (int i = 0; i < 5; ++i) {
            GameObject& c = make(world, "Coin" + std::to_string(i));
            c.addComponent<engine::AudioSource>(engine::AudioClip("coin", 1));
            c.addComponent<coin>().particle = effect;
            manager().tempCoins.emplace_back(c);
        }
    }
    void take(int i, const std::string& by) {
        object("/Coin" + std::to_string(i)).getComponent<coin>()->onTriggerEnter(collider(by));
    }
};

TEST_F(CoinTest, FifthCoinShowsFiveOfFiveAndEmptiesTheList) {
    placeCoins();
    for (int i : {3, 0, 4, 1}) take(i, "/Car");
    EXPECT_EQ(progress(), "Collected Coins 4/5");
    // Taken coins stay listed: after 3, 0, 4 and 1 there are still five entries, and the fifth
    // pickup empties the list in one go.
    EXPECT_EQ(manager().tempCoins.size(), 5u);
    take(2, "/OnFoot");
    EXPECT_EQ(progress(), "Collected Coins 5/5");
    EXPECT_TRUE(manager().tempCoins.empty());
    EXPECT_EQ(MissionsManager::currentCheckPoint, 5);
    frames(1);
    int coinsLeft = 0, sparkles = 0;
    for (auto& o : world.objects()) {
        // The effect template must be left out by the inWorld check: five coins give five copies,
        // and counting the template too would give six.
        if (o->destroyed() || !o->inWorld()) continue;
        coinsLeft += o->getComponent<coin>() != nullptr;
        sparkles += o->name() == "Sparkle";
    }
    EXPECT_EQ(coinsLeft, 0);
    EXPECT_EQ(sparkles, 5);
}

TEST_F(CoinTest, OtherBodiesLeaveTheCoin) {
    placeCoins();
    take(0, "/Heli");
    EXPECT_EQ(MissionsManager::currentCheckPoint, 0);
    frames(1);
    // object() throws when no live object has the path, so not throwing proves that the coin
    // survived the frame.
    EXPECT_NO_THROW(object("/Coin0"));
}

class GateTest : public ObjectiveScene {
protected:
    GateTest() {
        for (int i = 0; i < 5; ++i) {
            GameObject& g = make(world, "Gate" + std::to_string(i));
            g.addComponent<MycheckPointObj>();
            g.setActive(i == 0);
            manager().tempcheckpoints.emplace_back(g);
        }
    }
    MycheckPointObj& gate(int i) { return *object("/Gate" + std::to_string(i)).getComponent<MycheckPointObj>(); }
    // A full drive through. Entry and exit do different work, so tests that look between the two
    // call the handlers themselves.
    void pass(int i) {
        gate(i).onTriggerEnter(collider("/Car"));
        gate(i).onTriggerExit(collider("/Car"));
    }
    bool shown(int i) { return object("/Gate" + std::to_string(i)).activeSelf(); }
};

// Gate 1 is forced visible while the counter is 0, so it is not the gate due. Its exit handler
// still runs in full: it hides the gate and writes the unchanged count as 0/5. Entering gate 0
// then shows gate 1 again.
TEST_F(GateTest, GateOutOfOrderIsIgnoredButHiddenOnLeaving) {
    object("/Gate1").setActive(true);
    pass(1);
    EXPECT_EQ(MissionsManager::currentCheckPoint, 0);
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(progress(), "Check point 0/5");
    gate(0).onTriggerEnter(collider("/Car"));
    EXPECT_EQ(MissionsManager::currentCheckPoint, 1);
    EXPECT_TRUE(shown(1)) << "entering a gate shows the next";
}

TEST_F(GateTest, LabelIsWrittenOnLeavingAndTheLastEmptiesTheList) {
    for (int i = 0; i < 2; ++i) pass(i);
    gate(2).onTriggerEnter(collider("/Car"));
    EXPECT_EQ(progress(), "Check point 2/5") << "not yet written on entry";
    gate(2).onTriggerExit(collider("/Car"));
    EXPECT_EQ(progress(), "Check point 3/5");
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(shown(2));
    pass(3);
    pass(4);
    EXPECT_EQ(progress(), "Check point 5/5");
    EXPECT_TRUE(manager().tempcheckpoints.empty());
}

// With the counter at 7 and gates 0 to 4, no index matches, so entering each gate must neither
// advance the counter nor empty the list.
TEST_F(GateTest, CounterBeyondTheListCountsNoGate) {
    MissionsManager::currentCheckPoint = 7;
    for (int i = 0; i < 5; ++i) gate(i).onTriggerEnter(collider("/Car"));
    EXPECT_EQ(MissionsManager::currentCheckPoint, 7);
    EXPECT_EQ(manager().tempcheckpoints.size(), 5u);
}

}  // namespace
