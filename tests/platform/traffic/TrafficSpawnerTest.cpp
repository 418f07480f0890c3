#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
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
