/*
 * Fires shots from a gun at a wall and checks their flight, damage and removal. launchShot makes a
 * shot from the bullet template, world steps carry it along, and a hit calls ApplyDamage on what
 * it struck, where DamageTaken records the amount. Spent shots are destroyed, or kept for reuse
 * when a WeaponSystem exists.
 */
#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponSystem.h"

using namespace engine;

namespace {
struct DamageTaken : Component {
    std::vector<int> hits;
    void ApplyDamage(int amount) { hits.push_back(amount); }
};

struct FreshStatics {
    FreshStatics() {
        Registration::resetStatics();
        // Registered after the reset, so that the reset cannot undo it.
        describe<DamageTaken>("DamageTaken").op("ApplyDamage", &DamageTaken::ApplyDamage);
    }
    ~FreshStatics() { Registration::resetStatics(); }
};

// A gun at the origin facing +z, a wall 10 m ahead that takes damage, a bullet template.
class WeaponTest : public ::testing::Test {
protected:
    // The members declared below are already made when this body runs.
    WeaponTest() {
        wall.transform().setPosition({0, 0, 10});
        wall.addComponent<BoxCollider>().setSize({4, 4, 1});
        bullet.addComponent<SphereCollider>().setRadius(0.1f);
        gun.projectile = &bullet;
        gun.damage = 25;
        gun.speed = 50;
    }
    void fly(float seconds) {
        // Part of a step is dropped: 0.1 s gives 5 steps, 0.6 s gives 30.
        for (int i = 0; i < int(seconds / 0.02f); ++i) world.step(0.02f);
    }

    // Must come before the world, so that DamageTaken is registered before the wall receives one.
    FreshStatics fresh;
    World world;
    GameObject& wall = world.createObject("Wall");
    DamageTaken& damage = wall.addComponent<DamageTaken>();
    GameObject& bullet = world.createObject("Bullet", false);
    WeaponController& gun = world.createObject("Gun").addComponent<WeaponController>();
};
}  // namespace

TEST_F(WeaponTest, AShotFliesForwardSendsItsDamageOnceAndIsRemoved) {
    Handle<GameObject> shot = gun.launchShot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->tag(), "Bullet");
    // At 50 m/s this is about 5 m, well short of the wall's near face at 9.5 m.
    fly(0.1f);
    EXPECT_GT(shot->transform().position().z, 3.f);
    EXPECT_TRUE(damage.hits.empty());
    fly(0.5f);
    EXPECT_EQ(damage.hits, std::vector<int>{25});
    EXPECT_FALSE(shot);
}

TEST_F(WeaponTest, WithAWeaponSystemTheSpentShotIsReusedForTheNextOne) {
    world.createObject("Weapons").addComponent<WeaponSystem>();
    // A plain pointer is enough here, since the spent shot is switched off rather than destroyed.
    GameObject* first = gun.launchShot();
    fly(0.6f);
    ASSERT_EQ(damage.hits.size(), 1u);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(gun.launchShot(), first);
    EXPECT_EQ(first->transform().position(), Vec3(0, 0, 0));
    fly(0.6f);
    EXPECT_EQ(damage.hits, (std::vector<int>{25, 25}));
}

TEST_F(WeaponTest, AShotThatHitsNothingIsRemovedAfterItsLifeTime) {
    // The damage recorder goes with the wall, so damage must not be read in this test.
    world.destroyImmediate(wall);
    gun.lifeTime = 0.5f;
    Handle<GameObject> shot = gun.launchShot();
    // 0.4 s is within the 0.5 s life time, 0.6 s in all is past it.
    fly(0.4f);
    EXPECT_TRUE(shot);
    fly(0.2f);
    EXPECT_FALSE(shot);
}

TEST_F(WeaponTest, ShotsMeetingHeadOnPassEachOtherAndHitWhatIsBeyond) {
    // A second gun just short of the wall fires back at the first gun's shot, on the same line.
    WeaponController& back = world.createObject("BackGun").addComponent<WeaponController>();
    back.transform().setPosition({0, 0, 8});
    back.transform().setRotation(eulerToQuat({0, 180, 0}));
    back.projectile = &bullet;
    back.speed = 50;
    DamageTaken& gunHit = gun.gameObject().addComponent<DamageTaken>();
    // The first gun's own shot starts inside this box without hitting it: the sole hit recorded
    // below is from the other gun.
    gun.gameObject().addComponent<BoxCollider>().setSize({1, 1, 1});
    Handle<GameObject> out = gun.launchShot();
    Handle<GameObject> in = back.launchShot();
    // The shots start 8 m apart and close at 100 m/s, so they meet after about 0.08 s, near z = 4.
    fly(0.6f);
    EXPECT_EQ(damage.hits, std::vector<int>{25});
    // The second gun's damage was left unset, so this is the default; 25 on the wall is the first
    // gun's.
    EXPECT_EQ(gunHit.hits, std::vector<int>{10});
    EXPECT_FALSE(out);
    EXPECT_FALSE(in);
}
