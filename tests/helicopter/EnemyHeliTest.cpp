/*
 * Checks that an enemy helicopter turns towards the player, fires at irregular but bounded
 * intervals with a limited spread, and holds its fire when the player is too far away. The fixture
 * arms the enemy with a gun, and each test places the player before stepping the world in frames
 * of 0.02 s. Shots are counted as Projectile objects in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "../FreshProcess.h"
#include "helicopter/EnemyHeli.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/WeaponController.h"

using namespace engine;

namespace {
// The base class is constructed first, then the generator is seeded, so pauses and spread repeat
// from run to run.
struct FreshProcess : engine::testing::FreshProcess {
    FreshProcess() { Random::seed(7); }
};

// An enemy 40 m up and a player on the ground 60 m to its east, or out of its range.
class EnemyHeliTest : public ::testing::Test {
protected:
    EnemyHeliTest() {
        enemyObject.transform().setPosition({0, 40, 0});
        GameObject& gun = world.createObject("Gun");
        gun.transform().setParent(&enemyObject.transform(), false);
        gun.transform().setLocalPosition({0, 0, 6});
        WeaponController& weapon = gun.addComponent<WeaponController>();
        weapon.projectile = &shot;
        // The longest test lasts 1000 x 0.02 = 20 s, so no shot times out while shots are being
        // counted.
        weapon.lifeTime = 20;
        enemy.weapon = &weapon;
        player.setTag("Player");
    }
    int shotsAfter(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) world.step(0.02f);
        return int(world.findObjectsOfType<Projectile>().size());
    }

    FreshProcess fresh;
    World world;
    GameObject& shot = world.createObject("Shot");
    GameObject& player = world.createObject("Player");
    GameObject& enemyObject = world.createObject("Enemy");
    EnemyHeli& enemy = enemyObject.addComponent<EnemyHeli>();
};
}  // namespace

TEST_F(EnemyHeliTest, TurnsToThePlayerAndFiresAtItsPaceWithinRange) {
    player.transform().setPosition({60, 0, 0});
    double last = 0;
    int shots = 0, offTheLine = 0;
    for (int frame = 1; frame <= 1000; ++frame) {
        world.step(0.02f);
        const auto flying = world.findObjectsOfType<Projectile>();
        const int now = int(flying.size());
        // Goes on just in frames where the number of shots changed; the last one in the list is
        // taken as the new shot.
        if (now == shots) continue;
        // Each shot leaves within the spread of the line to the player (up or down and to either side).
        const Transform& shotNow = flying.back()->transform();
        const Vec3 line = glm::normalize(player.transform().position() - enemyObject.transform().position());
        // Rounding can lift the dot product slightly above 1, where acos would give NaN.
        const float degreesOff = glm::degrees(std::acos(std::min(1.f, glm::dot(line, shotNow.forward()))));
        // The spread applies in two directions at once, so the combined angle can reach about 1.41
        // times the limit, the diagonal of a square.
        EXPECT_LE(degreesOff, enemy.aimSpread * 1.42f + 0.2f) << "shot " << now;
        offTheLine += degreesOff > 0.1f;
        const double at = frame * 0.02;
        // The margin of 0.03 s is one and a half frames, as a shot can be seen only at the end of
        // a frame. The first pause counts from time 0.
        EXPECT_GE(at - last, 2.5 - 0.03) << "shot " << now;
        EXPECT_LE(at - last, 4.0 + 0.03) << "shot " << now;
        last = at;
        shots = now;
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(offTheLine, 0);
    // The player lies along +x, which is a yaw of 90 degrees from +z.
    EXPECT_NEAR(enemyObject.transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(EnemyHeliTest, HoldsItsFireBeyondRange) {
    player.transform().setPosition({400, 0, 0});
    // Over three times the longest pause of 4 s, so an enemy in range would have fired by then.
    EXPECT_EQ(shotsAfter(12.5f), 0);
}
