#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"

using namespace engine;

TEST(TrafficSpawner, PlayerPointsLieInThePlayersVehicleAndAtTheCharacterOtherwise) {
    Registration::resetStatics();
    World world;
    auto& spawner = world.createObject("Traffic").addComponent<TrafficSpawner>();
    EXPECT_EQ(TrafficSpawner::instance.get(), &spawner);
    auto& point = world.createObject("PlayerPoint");
    auto& second = world.createObject("SecondPoint");
    auto& character = world.createObject("Character");
    character.transform().setPosition({5, 0, 5});
    spawner.playerPoint = &point;
    spawner.secondPlayerPoint = &second;
    spawner.player = &character;

    auto makeCar = [&](const char* name, Vec3 at) -> TrafficDriver& {
        auto& car = world.createObject(name);
        car.transform().setPosition(at);
        auto& driverObject = world.createObject("Driver");
        driverObject.transform().setParent(&car.transform(), false);
        return driverObject.addComponent<TrafficDriver>();
    };
    TrafficDriver& taxi = makeCar("Taxi", {100, 0, 0});
    TrafficDriver& bus = makeCar("Bus", {0, 0, 100});
    taxi.status = TrafficStatus::AI;

    world.step(0.02f);
    EXPECT_EQ(point.transform().parent(), nullptr);
    EXPECT_EQ(point.transform().position(), Vec3(5, 0, 5));

    bus.status = TrafficStatus::Player;
    bus.setEnabled(false);  // a disabled driver still tells who drives
    world.step(0.02f);
    for (GameObject* p : {&point, &second}) {
        EXPECT_EQ(p->transform().parent(), &bus.transform());
        EXPECT_EQ(p->transform().position(), Vec3(0, 0, 100));
        EXPECT_EQ(TrafficDriver::find(*p), &bus);
    }
    bus.transform().parent()->setPosition({0, 0, 120});
    world.step(0.02f);
    EXPECT_EQ(point.transform().position(), Vec3(0, 0, 120)) << "the point rides along";

    bus.status = TrafficStatus::EmptyOff;
    character.transform().setPosition({1, 0, 119});
    world.step(0.02f);
    EXPECT_EQ(point.transform().parent(), nullptr);
    EXPECT_EQ(second.transform().position(), Vec3(1, 0, 119));

    // Seated in the bus it no longer drives, the character leaves the points beside it, out of the bus.
    character.transform().setParent(bus.transform().parent(), true);
    world.step(0.02f);
    EXPECT_EQ(point.transform().parent(), nullptr);

    // Seated in something without a traffic driver (the helicopter), the points go with it.
    auto& heli = world.createObject("Heli");
    auto& seat = world.createObject("Seat");
    seat.transform().setParent(&heli.transform(), false);
    character.transform().setParent(&seat.transform(), false);
    world.step(0.02f);
    for (GameObject* p : {&point, &second}) {
        EXPECT_EQ(p->transform().parent(), &seat.transform());
        EXPECT_EQ(&p->transform().root(), &heli.transform());
    }
    heli.transform().setPosition({0, 40, 0});
    world.step(0.02f);
    EXPECT_EQ(point.transform().position(), character.transform().position());
    EXPECT_EQ(point.transform().position().y, 40);
    character.transform().setParent(nullptr, true);
    world.step(0.02f);
    EXPECT_EQ(second.transform().parent(), nullptr);
    Registration::resetStatics();
}

// One 300 m street with its traffic: a single traffic car standing 50 m along it, facing down it.
struct OneCarStreet : testing::Test {
    std::unique_ptr<World> made = (Registration::resetStatics(), std::make_unique<World>());
    World& world = *made;
    RoadNetwork& roads = world.createObject("Roads").addComponent<RoadNetwork>();
    TrafficSpawner& spawner = world.createObject("Traffic").addComponent<TrafficSpawner>();
    GameObject& car = world.createObject("Car");
    TrafficDriver& driver = standingCar();

    OneCarStreet() {
        roads.junctions = {{0, 0, 0}, {300, 0, 0}};
        roads.roads = {{0, 1}};
        roads.rebuild();
        spawner.keepDistance = 1000;
    }
    TrafficDriver& standingCar() {
        car.transform().setPosition({50, 0.7f, -1.75f});
        car.transform().setRotation(eulerToQuat({0, 90, 0}));
        auto& body = car.addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        car.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        auto& d = car.addComponent<TrafficDriver>();
        d.status = TrafficStatus::AI;
        d.cruiseSpeed = d.cornerSpeed = 0;
        return d;
    }
    ~OneCarStreet() override {
        Registration::resetStatics();
        made.reset();
    }
};

// A car sees the bodies that are not traffic where they are at each step: one added after the traffic started,
// one moved, one whose shape is switched off or made a trigger, one destroyed (then nothing of it is read).
TEST_F(OneCarStreet, CarsSeeObstaclesAddedMovedSwitchedOffAndDestroyedAfterTheStart) {
    world.step(0.02f);
    ASSERT_EQ(spawner.traffic().size(), 1u);

    const auto ahead = [&] {
        world.step(0.02f);
        return spawner.clearAhead(driver, car.transform().position(), {1, 0, 0}, 40, false);
    };
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Nothing);

    GameObject& crate = world.createObject("Crate");
    crate.transform().setPosition({70, 0.5f, -1.75f});
    crate.addComponent<Rigidbody>().isKinematic = true;
    auto& shape = crate.addComponent<BoxCollider>();
    shape.setSize({2, 1, 2});
    TrafficSpawner::Ahead seen = ahead();
    EXPECT_EQ(seen.blocker, TrafficSpawner::Blocker::Obstacle);
    EXPECT_NEAR(seen.clear, 20 - 1 - 2.2f, 0.01f);  // the crate's half and the car's half length off

    crate.transform().setPosition({60, 0.5f, -1.75f});
    seen = ahead();
    EXPECT_EQ(seen.blocker, TrafficSpawner::Blocker::Obstacle);
    EXPECT_NEAR(seen.clear, 10 - 1 - 2.2f, 0.01f) << "seen where it is now";

    shape.setEnabled(false);
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Nothing);
    shape.setEnabled(true);
    shape.setIsTrigger(true);
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Nothing);
    shape.setIsTrigger(false);
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Obstacle);
    crate.setActive(false);
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Nothing);
    crate.setActive(true);
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Obstacle);
    world.destroy(crate);
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Obstacle) << "gone at the end of the frame";
    EXPECT_EQ(ahead().blocker, TrafficSpawner::Blocker::Nothing);
}

// What lies ahead is measured along the car's way and across it, whichever way it faces: a wide obstacle near
// the far end of the range and one just inside the strip the car sweeps are seen, one just beside it is not.
TEST_F(OneCarStreet, ClearAheadSeesWhatIsInTheStripAlongTheWayWhicheverWayTheCarFaces) {
    GameObject& crate = world.createObject("Crate");
    crate.addComponent<Rigidbody>().isKinematic = true;
    crate.addComponent<BoxCollider>().setSize({6, 1, 6});
    world.step(0.02f);
    ASSERT_EQ(spawner.traffic().size(), 1u);

    const Vec3 from{150, 0.7f, 50.5f};  // the strip's edge reaches into the next row of cells
    const float range = 30;
    struct Case {
        float yaw, along, side;
        bool seen;
    };
    for (const Case& c :
         {Case{0, 0, 0, true}, Case{90, 0, 0, true}, Case{45, 0, 0, true}, Case{150, 0, 0, true},
          Case{30, 0, -0.3f, true}, Case{30, 0, 0.5f, false}, Case{45, 10, -0.3f, true}, Case{45, 10, 0.5f, false},
          Case{180, 0, -0.3f, true}, Case{90, 0, -0.3f, true}, Case{90, 0, 0.5f, false}}) {
        const float r = glm::radians(c.yaw);
        const Vec3 forward{std::sin(r), 0, std::cos(r)}, right{forward.z, 0, -forward.x};
        const float halfAlong = 3 * (std::abs(forward.x) + std::abs(forward.z));
        const float halfAcross = halfAlong;  // a square box
        // Near the far end: 25 m clear unless `along` brings it nearer; `side` beyond the edge of the strip.
        const float distance = (c.along > 0 ? c.along : 25) + halfAlong + 2.2f;
        const float offset = c.side == 0 ? 0 : 0.95f + halfAcross + 0.2f + c.side;
        crate.transform().setPosition(from + forward * distance + right * offset);
        world.step(0.02f);
        const TrafficSpawner::Ahead ahead = spawner.clearAhead(driver, from, forward, range, false);
        EXPECT_EQ(ahead.blocker == TrafficSpawner::Blocker::Obstacle, c.seen) << "yaw " << c.yaw << " side " << c.side;
        if (c.seen) EXPECT_NEAR(ahead.clear, distance - halfAlong - 2.2f, 0.01f) << "yaw " << c.yaw;
    }
}
