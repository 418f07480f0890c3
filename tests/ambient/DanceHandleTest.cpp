/*
 * Checks when a dancer of the street party is knocked over and how it gets up again. SetUp loads
 * the shipped dancers together with a ground and a car; driveAt then drives the car at the first
 * dancer until it falls or the time runs out. The tests read the fall from DanceHandle itself and
 * from the bodies, colliders and animator it switches.
 */
#include <gtest/gtest.h>

#include <string>

#include "ambient/DanceHandle.h"
#include "platform/analytics/Analytics.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObjectIndex.h"

using namespace engine;

namespace {

// The shipped street party on a ground, and a car tagged "Vehicle" driving at the first dancer.
class DanceHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registration::resetStatics();
        const std::filesystem::path data = CITYGAME_SOURCE_DATA;
        std::string error;
        // The ground's top lies at y = 0, and the car, 1.4 high with its centre at 0.7, just
        // stands on it. Without gravity or rotation it keeps a straight line along z.
        auto scene = SceneLoader(data).loadFromString(R"({"name": "party", "buildIndex": 0,
            "include": ["../ambient/dancers.json"],
            "objects": [
              {"name": "Ground", "tag": "Ground", "position": [0, -0.5, 0],
               "components": [{"type": "BoxCollider", "size": [1000, 1, 1000]}]},
              {"id": "car", "name": "Car", "tag": "Vehicle", "position": [60, 0.7, -83],
               "components": [{"type": "Rigidbody", "mass": 1200, "useGravity": false, "freezeRotation": true},
                              {"type": "BoxCollider", "size": [1.8, 1.4, 4.2]}]}]})",
                                                      data / "scenes" / "party.json", error);
        ASSERT_TRUE(scene) << error;
        world.registerScene(*scene);
        ASSERT_TRUE(world.loadSceneNow(0));
    }
    void TearDown() override { Registration::resetStatics(); }

    // The id must exist in the scene, as the result is used unchecked.
    GameObject& object(const std::string& id) { return *SceneObjectIndex::lookup(world, "#" + id); }
    DanceHandle& dancer() { return *object("dancer1").getComponent<DanceHandle>(); }

    // The car keeps its speed towards the first dancer for at most that long, and stops once it has fallen.
    void driveAt(float speed, float seconds) {
        Rigidbody& car = *object("car").getComponent<Rigidbody>();
        for (float t = 0; t < seconds && !dancer().fallen(); t += 1.f / 60) {
            // Set anew before each step, so that contacts cannot slow the car below the speed
            // under test.
            car.velocity = {0, 0, speed};
            world.step(1.f / 60);
        }
        car.velocity = {0, 0, 0};
        // Kinematic from here on, so that the car is not moved by contacts while the dancer lies
        // and gets up.
        car.isKinematic = true;
    }

    World world;
};

TEST_F(DanceHandleTest, ADancerDancesInPlaceUntilSomethingHitsIt) {
    Vec3 at = object("dancer1").transform().position();
    world.step(1.f / 60);
    EXPECT_TRUE(object("dancer1").getComponent<Animator>()->isInState("Dance"));
    // Five seconds of dancing. The height may differ by ten times as much as x and z.
    for (int i = 0; i < 300; ++i) world.step(1.f / 60);
    Vec3 now = object("dancer1").transform().position();
    EXPECT_NEAR(now.x, at.x, 1e-3f);
    EXPECT_NEAR(now.y, at.y, 1e-2f);
    EXPECT_NEAR(now.z, at.z, 1e-3f);
    EXPECT_FALSE(dancer().fallen());
}

TEST_F(DanceHandleTest, OnlyACarFasterThanTenMetresASecondKnocksADancerOver) {
    for (auto [speed, fall] : {std::pair{10.f, false}, std::pair{10.01f, true}}) {
        SCOPED_TRACE(speed);
        // Loads the scene again for each speed, as the run before leaves the car kinematic and
        // moved from its start. The limit itself, 10, must not knock the dancer over, while 10.01
        // must.
        SetUp();
        driveAt(speed, 1.5f);
        EXPECT_EQ(dancer().fallen(), fall);
    }
}

TEST_F(DanceHandleTest, AFallenDancerLiesLooseForTwoSecondsAndStandsUpDancingInPlace) {
    // Counts the hits in the whole log; comparing with the count taken before the drive shows that
    // one fall logs exactly one event.
    auto hitEvents = [] {
        int hits = 0;
        for (const AnalyticsEvent& event : Analytics::events())
            hits += event.text == "FUN FACTOR: Dancing People Hitted ! ";
        return hits;
    };
    const int before = hitEvents();
    driveAt(15, 1.5f);
    ASSERT_TRUE(dancer().fallen());
    EXPECT_EQ(hitEvents(), before + 1);
    GameObject& own = object("dancer1");
    GameObject& hips = object("dancer1Hips");
    // While the dancer lies, its own body and capsule step aside and the animator is off, so that
    // the hips' body can move freely under physics.
    EXPECT_TRUE(own.getComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(own.getComponent<CapsuleCollider>()->isTrigger());
    EXPECT_FALSE(own.getComponent<Animator>()->enabled());
    EXPECT_FALSE(hips.getComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(hips.getComponent<CapsuleCollider>()->enabled());

    // 130 steps are about 2.17 seconds, just past the two seconds on the ground.
    for (int i = 0; i < 130; ++i) world.step(1.f / 60);
    EXPECT_FALSE(dancer().fallen());
    EXPECT_NEAR(own.transform().position().y, 0, 0.05f);
    EXPECT_FALSE(own.getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(own.getComponent<CapsuleCollider>()->isTrigger());
    EXPECT_TRUE(own.getComponent<Animator>()->enabled());
    EXPECT_TRUE(hips.getComponent<Rigidbody>()->isKinematic);
    // The hips' collider stays on in both states, unlike the head's, which is off again once the
    // dancer stands.
    EXPECT_TRUE(hips.getComponent<CapsuleCollider>()->enabled());
    GameObject& head = hips.transform().child(0).gameObject();
    EXPECT_FALSE(head.getComponent<Collider>()->enabled());
    // The fall may have shifted the head against the hips; standing up puts it back to its place
    // in the pose.
    EXPECT_NEAR(head.transform().localPosition().y, 0.65f, 1e-3f);
}

}  // namespace
