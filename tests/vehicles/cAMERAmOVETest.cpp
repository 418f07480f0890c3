/*
 * Steps a world by hand to check a camera that eases towards a spot offset from the spawner's
 * player point, looks at that point, and returns to its starting position when disabled.
 */
#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/traffic/TrafficSpawner.h"
#include "vehicles/cAMERAmOVE.h"

using namespace engine;

namespace {

TEST(cAMERAmOVETest, ClosesHalfTheDistanceEveryFrameFacingThePlayerPointAndGoesBackWhenDisabled) {
    Registration::describeAll();
    Registration::resetStatics();
    World world;
    TrafficSpawner& spawner = world.createObject("Traffic").addComponent<TrafficSpawner>();
    spawner.playerPoint = &world.createObject("PlayerPoint");
    spawner.playerPoint->transform().setPosition({0, 0, 0});
    GameObject& camera = world.createObject("ShowCamera");
    camera.transform().setPosition({0, 10, -16});
    cAMERAmOVE& mover = camera.addComponent<cAMERAmOVE>();
    // With the player point at the origin the goal is (0, 2, -8). From (0, 10, -16), halving the
    // gap gives z -12 and y 6, then z -10.
    mover.TOWARDS = {0, 2, -8};

    world.step(1.f / 60);
    EXPECT_NEAR(camera.transform().position().z, -12, 1e-4);
    EXPECT_NEAR(camera.transform().position().y, 6, 1e-4);
    world.step(1.f / 60);
    EXPECT_NEAR(camera.transform().position().z, -10, 1e-4);
    const Vec3 facing = camera.transform().forward();
    const Vec3 toPoint = glm::normalize(Vec3{0, 0, 0} - camera.transform().position());
    EXPECT_GT(glm::dot(facing, toPoint), 0.999f);

    // No step follows, so the return to the starting position has to happen inside this call.
    mover.setEnabled(false);
    EXPECT_NEAR(camera.transform().position().z, -16, 1e-4);
    EXPECT_NEAR(camera.transform().position().y, 10, 1e-4);
    Registration::resetStatics();
}

}  // namespace
