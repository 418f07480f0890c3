/*
 * Checks how a helicopter enemy takes damage and what its destruction sets off: the kill count,
 * the arrival of the next enemy and the return of a pooled object. DamageManager reaches the
 * mission through the static HeliMissionLink::hooks, which the fixture points at variables of this
 * file. Each enemy gets one world step to start before it is hit, and destruction or return to the
 * pool is checked after a further step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FreshProcess.h"
#include "helicopter/DamageManager.h"
#include "helicopter/HeliMissionLink.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PoolManager.h"

using namespace engine;

namespace {
using FreshProcess = engine::testing::FreshProcess;

// These live at file level because the hooks are lambdas without captures. enemyTemplate points
// into the world of the running test and is valid no longer than that world.
int kills = 0;
std::vector<Handle<GameObject>> enemies;
GameObject* enemyTemplate = nullptr;
std::vector<Handle<GameObject>> spawnPoints;

// A running helicopter mission of three enemies, its records held here.
class DamageManagerTest : public ::testing::Test {
protected:
    DamageManagerTest() {
        kills = 0;
        enemies.clear();
        spawnPoints.clear();
        HeliMissionLink& link = HeliMissionLink::hooks;
        link.killCounter = [] { return &kills; };
        link.enemies = [] { return &enemies; };
        // Reports a single record: the template together with the three spawn points.
        link.forEachCurrentRecord = [](const HeliMissionLink::Record& each) { each(enemyTemplate, spawnPoints); };
        link.healthBar = nullptr;
        link.failedText = nullptr;
        GameObject& original = world.createObject("EnemyTemplate");
        original.addComponent<DamageManager>();
        enemyTemplate = &original;
        for (int i = 0; i < 3; ++i) {
            GameObject& point = world.createObject("Spawn" + std::to_string(i));
            point.transform().setPosition({float(i) * 10, 40, 0});
            spawnPoints.emplace_back(&point);
            enemies.emplace_back(&world.createObject("Enemy" + std::to_string(i)));
        }
    }
    ~DamageManagerTest() override { HeliMissionLink::hooks = kept; }

    // The step lets the new component start before the caller damages it. The returned reference
    // is valid until the enemy is destroyed.
    DamageManager& enemy(const std::string& name) {
        DamageManager& d = world.createObject(name).addComponent<DamageManager>();
        world.step(0.02f);
        return d;
    }

    FreshProcess fresh;
    // Member initializers run before the constructor body, so this copy is taken before the hooks
    // are replaced; the destructor puts it back.
    HeliMissionLink kept = HeliMissionLink::hooks;
    World world;
};
}  // namespace

// Every enemy starts with 100 HP. Hits of 30 lead to 70, 40, 10 and -20, skipping zero, so the
// enemy stays, and the eight hits after that change nothing. Ten hits of 10 land on zero and
// destroy it.
TEST_F(DamageManagerTest, OnlyAHitLandingExactlyOnZeroDestroys) {
    struct Case {
        int hit, hitsToDestroy;  // 0: never destroyed
        int hpLeft;
    } cases[] = {{10, 10, 0}, {30, 0, -20}, {100, 1, 0}, {60, 0, -20}};
    for (const Case& c : cases) {
        DamageManager& d = enemy("Enemy hit by " + std::to_string(c.hit));
        Handle<GameObject> object(&d.gameObject());
        for (int n = 1; n <= 12; ++n) {
            // The handle turns empty once the object is destroyed, and d must not be used after
            // that.
            if (!object) break;
            d.ApplyDamage(c.hit);
            world.step(0.02f);
            if (n == c.hitsToDestroy) EXPECT_FALSE(object) << c.hit << " destroyed on hit " << n;
        }
        if (c.hitsToDestroy == 0) {
            ASSERT_TRUE(object) << c.hit;
            EXPECT_EQ(d.HP, c.hpLeft) << c.hit << ": later hits are ignored";
        }
    }
}

// The first two kills each add one copy of the template and the third adds none, so the copies
// count 1, 2, 2. Each round damages a newly made enemy, so the copies stay untouched.
TEST_F(DamageManagerTest, EachKillBringsInTheNextEnemyUntilTheLast) {
    for (int n = 0; n < 3; ++n) {
        DamageManager& d = enemy("Enemy");
        d.ApplyDamage(100);
        EXPECT_EQ(d.tempCounter, 3);  // read before the frame ends: the wreck's frame takes the enemy away
        world.step(0.02f);
        EXPECT_EQ(kills, n + 1);
        const int copies = int(world.findObjectsOfType<DamageManager>().size()) - 1;  // less the template
        EXPECT_EQ(copies, n < 2 ? n + 1 : 2) << "after kill " << n + 1;
    }
}

// A grounded enemy is followed by one already placed in the list. After the first kill that is the
// entry at index 1, while index 2 has to wait.
TEST_F(DamageManagerTest, AGroundedWaveShowsTheNextPlacedEnemy) {
    for (auto& e : enemies) e->setActive(false);
    DamageManager& d = enemy("Enemy");
    d.IsGroundedHeli = true;
    d.ApplyDamage(100);
    EXPECT_TRUE(enemies[1]->activeSelf());
    EXPECT_FALSE(enemies[2]->activeSelf());
}

TEST_F(DamageManagerTest, APooledWreckGoesBackToItsPoolForReuse) {
    GameObject& poolObject = world.createObject("Pools");
    PoolManager& pools = poolObject.addComponent<PoolManager>();
    GameObject& original = world.createObject("PooledEnemy");
    original.addComponent<DamageManager>();
    original.addComponent<ObjectPool>();
    GameObject& copy = pools.spawn(original, {0, 40, 0}, kQuatIdentity);
    // Hides the fixture's member of the same name, which the destructor still uses. The handle
    // proves that the object survives, unlike an enemy without a pool.
    Handle<GameObject> kept(&copy);
    world.step(0.02f);
    copy.getComponent<DamageManager>()->ApplyDamage(100);
    world.step(0.02f);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(pools.freeCount(original), 1);
}
