/*
 * Follows objects through WeaponSystem's spawn and remove, with and without its singleton. With
 * it, a removed copy is switched off, kept in the pool manager under its template and handed out
 * again. Without it, copies are made and destroyed outright. A copy may also go back on its own
 * once its life time is over.
 */
#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PoolManager.h"
#include "platform/weapons/WeaponSystem.h"

using namespace engine;

namespace {
// Every static starts as in a fresh process, before the fixture's objects are made.
struct FreshStatics {
    FreshStatics() { Registration::resetStatics(); }
    ~FreshStatics() { Registration::resetStatics(); }
};

class PoolTest : public ::testing::Test {
protected:
    // Declared first so that it is also destroyed last: the statics are reset again after the
    // world and its objects have gone.
    FreshStatics fresh;
    World world;
    // An inactive template; the copies spawned from it are active all the same.
    GameObject& explosion = world.createObject("Explosion", false);
    WeaponSystem& system = world.createObject("Weapons").addComponent<WeaponSystem>();
};
}  // namespace

TEST_F(PoolTest, AReturnedObjectIsHiddenAndReusedByTheNextRequest) {
    ASSERT_EQ(WeaponSystem::instance.get(), &system);
    GameObject& first = WeaponSystem::spawn(explosion, {1, 2, 3}, kQuatIdentity);
    EXPECT_TRUE(first.inWorld());
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.transform().position(), Vec3(1, 2, 3));

    WeaponSystem::remove(first);
    EXPECT_FALSE(first.activeSelf());
    // Free copies are counted per template, so the template is the key here, not the copy.
    EXPECT_EQ(system.poolManager->freeCount(explosion), 1);
    WeaponSystem::remove(first);  // handing back twice keeps one free copy
    EXPECT_EQ(system.poolManager->freeCount(explosion), 1);

    GameObject& second = WeaponSystem::spawn(explosion, {4, 5, 6}, kQuatIdentity);
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.activeSelf());
    EXPECT_EQ(second.transform().position(), Vec3(4, 5, 6));
    EXPECT_NE(&WeaponSystem::spawn(explosion, {}, kQuatIdentity), &first) << "a copy in use is not handed out twice";
}

TEST_F(PoolTest, ACopyWithALifeTimeGoesBackByItself) {
    // Set on the template before spawning, so that the copy gets the life time.
    explosion.addComponent<ObjectPool>().lifeTime = 0.5f;
    GameObject& boom = WeaponSystem::spawn(explosion, {}, kQuatIdentity);
    // 20 steps make 0.4 s, short of the 0.5 s life time; the 6 further steps bring it to 0.52 s.
    for (int i = 0; i < 20; ++i) world.step(0.02f);
    EXPECT_TRUE(boom.activeSelf());
    for (int i = 0; i < 6; ++i) world.step(0.02f);
    EXPECT_FALSE(boom.activeSelf());
    EXPECT_EQ(&WeaponSystem::spawn(explosion, {}, kQuatIdentity), &boom);
}

TEST_F(PoolTest, WithoutTheSingletonObjectsAreCopiedAndDestroyed) {
    // Removed at once rather than at the end of a frame, so the singleton is already gone when
    // spawn is called.
    world.destroyImmediate(system.gameObject());
    GameObject& plain = WeaponSystem::spawn(explosion, {}, kQuatIdentity);
    EXPECT_EQ(plain.getComponent<ObjectPool>(), nullptr);
    // The handle can still be tested after the object is destroyed; the plain reference must not
    // be used then.
    Handle<GameObject> handle = &plain;
    WeaponSystem::remove(plain);
    world.step(0.02f);
    EXPECT_FALSE(handle);
}
