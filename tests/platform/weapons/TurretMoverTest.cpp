/*
 * Sets a turret on a car among tagged targets and checks which one it picks and how fast it turns
 * to it. findTarget is asked directly for the choice, while world steps do the turning. Tags,
 * range and active state decide which objects count.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/weapons/TurretMover.h"

using namespace engine;

TEST(TurretMover, TurnsTowardTheNearestActiveTargetAtItsTurnSpeed) {
    World world;
    auto& car = world.createObject("Car");
    auto& gun = world.createObject("Gun");
    gun.transform().setParent(&car.transform());
    auto& mover = car.addComponent<TurretMover>();
    mover.turret = &gun;
    mover.targetTag = "Enemy";
    mover.turnSpeed = 90;

    auto target = [&](const char* name, Vec3 at, bool active) {
        auto& o = world.createObject(name);
        o.setTag("Enemy");
        o.transform().setPosition(at);
        o.setActive(active);
        return &o;
    };
    // Only 1 m away, it would win if inactive objects counted; the next nearest is 10 m off.
    target("hidden, nearest", {-1, 0, 0}, false);
    GameObject* right = target("right", {10, 0, 0}, true);
    target("behind, farther", {0, 0, -20}, true);
    EXPECT_EQ(mover.findTarget(), right);

    world.step(0.5f);  // the frame time is capped at 1/3 s: 30 degrees
    EXPECT_NEAR(gun.transform().eulerAngles().y, 30, 0.5);
    // A further second could turn it 90 degrees, but it stops after 60, facing +x where the target
    // lies.
    for (int i = 0; i < 10; ++i) world.step(0.1f);
    EXPECT_NEAR(gun.transform().eulerAngles().y, 90, 0.5);
    EXPECT_NEAR(car.transform().eulerAngles().y, 0, 0.01) << "only the turret turns";

    mover.range = 5;
    EXPECT_EQ(mover.findTarget(), nullptr);

    // A turret that also aims at another tag takes the nearest of either.
    mover.range = 0;
    // At 8 m it is nearer than the target at 10 m, yet is passed over until its tag is listed.
    // That the farther one is found again shows that range 0 sets no limit.
    GameObject& barrier = world.createObject("barrier");
    barrier.setTag("Barrier");
    barrier.transform().setPosition({0, 0, 8});
    EXPECT_EQ(mover.findTarget(), right);
    mover.extraTargetTags = {"Barrier"};
    EXPECT_EQ(mover.findTarget(), &barrier);
    // The extra tags work even when no object has the main one.
    mover.targetTag = "Nothing";
    EXPECT_EQ(mover.findTarget(), &barrier);
}
