/*
 * Checks where the car and bike records put their driver figure as the driving flag changes. Each
 * test places a figure and its points, hands them to the record, then flips driving and steps. A
 * car's driver moves between seat and handle, while a bike's rider is let go for good: unparented,
 * given over to physics, heard once and later destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hub/BikeComponents.h"
#include "hub/CarComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {
GameObject& pointAt(World& world, const char* name, Vec3 at, float yaw) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    return o;
}

// Compares world poses with a small tolerance, so a point parented to a vehicle can be checked
// like a free one.
void expectPose(const GameObject& figure, const GameObject& point) {
    EXPECT_LT(distance(figure.transform().position(), point.transform().position()), 1e-4f);
    EXPECT_LT(angleBetween(figure.transform().rotation(), point.transform().rotation()), 0.01f);
}
}  // namespace

TEST(VehicleRecords, ACarsDriverSitsWhileDrivenAndStandsAtTheHandleOtherwise) {
    World world;
    auto& car = world.createObject("Car").addComponent<CarComponents>();
    // Seat and handle differ in both place and yaw, so a figure left at the wrong one fails both
    // checks.
    GameObject& seat = pointAt(world, "Seat", {1, 1, 0}, 90);
    GameObject& handle = pointAt(world, "Handle", {2, 0, 0}, 180);
    GameObject& figure = world.createObject("Driver");
    car.sitPoint = &seat;
    car.handleTrigger = &handle;
    car.driver = &figure;

    world.step(0.02f);
    expectPose(figure, seat);
    car.driving = false;
    world.step(0.02f);
    expectPose(figure, handle);
}

TEST(VehicleRecords, ABikesDriverIsThrownOffExactlyOnceAndGoneTenSecondsLater) {
    Registration::resetStatics();
    World world;
    GameObject& bikeObject = world.createObject("Bike");
    auto& bike = bikeObject.addComponent<BikeComponents>();
    GameObject& seat = pointAt(world, "Seat", {0, 1, 0}, 0);
    seat.transform().setParent(&bikeObject.transform());
    GameObject& figure = world.createObject("Rider");
    figure.transform().setParent(&bikeObject.transform());
    auto& voice = figure.addComponent<AudioSource>();
    GameObject& limb = world.createObject("Arm");
    limb.transform().setParent(&figure.transform());
    // A seated rider starts with kinematic bodies and colliders off. Being thrown must reverse
    // both on the figure and on its child limb, so both are set up here and checked again below.
    for (GameObject* part : {&figure, &limb}) {
        part->addComponent<Rigidbody>().isKinematic = true;
        part->addComponent<CapsuleCollider>().setEnabled(false);
    }
    bike.sitPoint = &seat;
    bike.driver = &figure;
    bike.deathSoundClips = {AudioClip("scream1", 1), AudioClip("scream2", 1)};
    // Still tells whether the rider exists after it is destroyed, when the figure reference may no
    // longer be used.
    Handle<GameObject> rider = &figure;

    world.step(0.02f);
    expectPose(figure, seat);
    EXPECT_TRUE(SoundLog::entries().empty());

    bike.driving = false;
    world.step(0.02f);
    EXPECT_FALSE(bike.driver);
    EXPECT_EQ(figure.transform().parent(), nullptr);
    for (GameObject* part : {&figure, &limb}) {
        EXPECT_FALSE(part->getComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(part->getComponent<CapsuleCollider>()->enabled());
    }
    ASSERT_EQ(SoundLog::entries().size(), 1u);
    // Either of the two clips may be played, so the expected one is rebuilt from the logged name;
    // both have length 1.
    EXPECT_EQ(voice.clip, AudioClip(std::string(SoundLog::entries()[0].clip), 1));
    EXPECT_TRUE(voice.clip == bike.deathSoundClips[0] || voice.clip == bike.deathSoundClips[1]);

    // 490 steps are 9.8 s after the throw, and the 15 below bring it to 10.1 s, so the ten-second
    // limit falls between the two checks. Driving stays false all along, which would show up a
    // second throw.
    for (int i = 0; i < 490; ++i) world.step(0.02f);
    EXPECT_TRUE(rider) << "still there after 9.8 s";
    EXPECT_EQ(SoundLog::entries().size(), 1u) << "thrown off once";
    for (int i = 0; i < 15; ++i) world.step(0.02f);
    EXPECT_FALSE(rider);
}
