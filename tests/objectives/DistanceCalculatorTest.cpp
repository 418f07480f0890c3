#include "ObjectiveScene.h"
#include "objectives/DistanceCalculator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficDriver.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The player's car, driven by the player, and a traffic car standing still 10 m ahead of it, both real bodies:
// hits come from the physics step, not from calls made here.
class DistanceCalculatorTest : public ObjectiveScene {
protected:
    DistanceCalculatorTest() {
        car.transform().setPosition({0, 0.7f, 0});
        carBody.useGravity = false;
        car.addComponent<engine::BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        car.addComponent<engine::TrafficDriver>().status = engine::TrafficStatus::Player;
        traffic.setTag("otherVehicle");
        traffic.transform().setPosition({0, 0.7f, 10});
        engine::Rigidbody& body = traffic.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        traffic.addComponent<engine::BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        world.step(0.f);
    }
    void drive(Vec3 velocity, float seconds) {
        carBody.velocity = velocity;
        frames(int(seconds * 60));
    }

    GameObject& car = make(world, "PlayerCar");
    engine::Rigidbody& carBody = car.addComponent<engine::Rigidbody>();
    DistanceCalculator& counter = car.addComponent<DistanceCalculator>();
    GameObject& traffic = make(world, "TrafficCar");
};

TEST_F(DistanceCalculatorTest, TwoSeparateBumpsCountTwoAndScrapingAlongOneCarCountsOne) {
    drive({0, 0, 8}, 1.5f);  // 5.8 m to the bumper: into it
    EXPECT_EQ(counter.collisions, 1);
    EXPECT_TRUE(counter.Hit);
    drive({0, 0, -8}, 0.5f);  // back off
    EXPECT_FALSE(counter.Hit);
    drive({0, 0, 8}, 1.f);
    EXPECT_EQ(counter.collisions, 2);

    // Alongside it, pressed against its flank while driving past: one long contact.
    drive({0, 0, -8}, 0.5f);
    car.transform().setPosition({1.8f, 0.7f, 6});
    frames(1);
    const int before = counter.collisions;
    for (int i = 0; i < 60; ++i) drive({-0.5f, 0, 4}, 1.f / 60);
    EXPECT_EQ(counter.collisions, before + 1);
}

TEST_F(DistanceCalculatorTest, SwitchingTheCounterOffAndOnKeepsTheDistanceAndClearsTheHits) {
    drive({0, 0, 8}, 1.5f);
    ASSERT_EQ(counter.collisions, 1);
    const float driven = counter.distanceTravelled;
    EXPECT_GT(driven, 0.f);
    counter.setEnabled(false);
    counter.setEnabled(true);
    EXPECT_EQ(counter.collisions, 0);
    EXPECT_EQ(counter.distanceTravelled, driven);
}

}  // namespace
