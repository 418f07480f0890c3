#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/traffic/TrafficDriver.h"

using namespace engine;

namespace {

float yawOf(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

// A car keeps its heading from step to step; turned by something else, it drives on from where it was turned
// and steers back into its lane, rather than snapping back to the heading it had.
TEST(TrafficDriver, ACarTurnedFromOutsideDrivesOnFromThereAndSteersBackIntoItsLane) {
    Registration::resetStatics();
    World world;
    auto& roads = world.createObject("Roads").addComponent<RoadNetwork>();
    roads.junctions = {{0, 0, 0}, {400, 0, 0}};
    roads.roads = {{0, 1}};
    roads.rebuild();
    GameObject& car = world.createObject("Car");
    car.transform().setPosition({0, 0.7f, 0});
    auto& body = car.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& driver = car.addComponent<TrafficDriver>();
    driver.status = TrafficStatus::AI;
    driver.placeOnLane(roads, {0, 1, 0}, 20, 7);
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    EXPECT_NEAR(yawOf(car.transform()), 90, 0.01f);
    EXPECT_NEAR(car.transform().position().z, -1.75f, 0.01f);

    car.transform().setRotation(eulerToQuat({0, 130, 0}));
    world.step(0.02f);
    const float most = glm::degrees(driver.laneSpeed() / 5.f) * 0.02f + 0.01f;
    EXPECT_GT(yawOf(car.transform()), 130 - most) << "turned no faster than it can";
    EXPECT_LT(yawOf(car.transform()), 130);
    for (int i = 0; i < 250; ++i) world.step(0.02f);
    EXPECT_NEAR(yawOf(car.transform()), 90, 1.f);
    EXPECT_NEAR(car.transform().position().z, -1.75f, 0.3f);
    Registration::resetStatics();
}

// The player's vehicle is the first driver, in creation order, whose status is Player, of an active object;
// disabled drivers count, inactive objects and templates do not.
TEST(TrafficDriver, PlayerDrivenIsTheFirstActiveDriverWhoseStatusIsPlayer) {
    Registration::resetStatics();
    World world;
    auto& early = world.createObject("Early").addComponent<TrafficDriver>();
    auto& late = world.createObject("Late").addComponent<TrafficDriver>();
    auto& kept = world.createObject("Template", false).addComponent<TrafficDriver>();
    EXPECT_EQ(TrafficDriver::playerDriven(world), nullptr);
    kept.status = TrafficStatus::Player;
    EXPECT_EQ(TrafficDriver::playerDriven(world), nullptr);
    late.status = TrafficStatus::Player;
    EXPECT_EQ(TrafficDriver::playerDriven(world), &late);
    early.status = TrafficStatus::Player;
    EXPECT_EQ(TrafficDriver::playerDriven(world), &early);
    early.setEnabled(false);
    EXPECT_EQ(TrafficDriver::playerDriven(world), &early);
    early.gameObject().setActive(false);
    EXPECT_EQ(TrafficDriver::playerDriven(world), &late);
    world.destroy(late.gameObject());
    world.step(0.02f);
    EXPECT_EQ(TrafficDriver::playerDriven(world), nullptr);
    Registration::resetStatics();
}
