// Pairs of shapes that nothing moved or changed since the last step keep what that step found without being
// tested again, and their events come as if they had been.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

std::size_t testedPairs(World& w) { return w.service<PhysicsWorld>().testedPairCount(); }

// A static trigger gate (a box of size 2 at the origin) with a kinematic ball inside it.
GameObject& gateWithBall(World& w, EventLog& log, Vec3 ball, Vec3 gateSize = Vec3(2.f)) {
    GameObject& gate = boxObject(w, "gate", {0.f, 0.f, 0.f}, gateSize, Body::None, true);
    gate.addComponent<Recorder>(&log);
    sphereObject(w, "ball", ball, 0.5f, Body::Kinematic);
    return gate;
}

// A dynamic crate (no gravity) of size 1 standing on the ground, its bottom `gap` above it (a crate standing
// right on it is pushed up by a rounding error at the first step).
GameObject& crateOnGround(World& w, EventLog& log, float gap) {
    groundObject(w);
    GameObject& crate = boxObject(w, "crate", {0.f, 0.5f + gap, 0.f}, Vec3(1.f), Body::Dynamic);
    crate.addComponent<Recorder>(&log);
    return crate;
}

TEST(PhysicsRestingPairs, StayUntestedUntilAShapeMovesOrChanges) {
    struct Case {
        const char* name;
        Lines resting;  // heard at every step while nothing moves
        // Builds the scene and returns the change made to it once it rests.
        std::function<std::function<void()>(World&, EventLog&)> build;
        Lines changed;       // heard at the step of the change
        std::size_t tested;  // pairs tested at that step
        Lines after;         // heard at the steps after it
    };
    const Lines gateStay{"gate triggerStay ball"}, gateExit{"gate triggerExit ball"};
    const Lines crateStay{"crate collisionStay ground"}, crateExit{"crate collisionExit ground"};
    const Case cases[] = {
        {"ball moved within the gate", gateStay,
         [](World& w, EventLog& log) {
             gateWithBall(w, log, {0.f, 0.f, 0.f});
             return std::function<void()>([world = &w] {
                 world->find("ball")->transform().setPosition({0.3f, 0.f, 0.f});
             });
         },
         gateStay, 1, gateStay},
        {"ball moved out of the gate", gateStay,
         [](World& w, EventLog& log) {
             gateWithBall(w, log, {0.f, 0.f, 0.f});
             return std::function<void()>([world = &w] {
                 world->find("ball")->transform().setPosition({1.6f, 0.f, 0.f});
             });
         },
         gateExit, 0, Lines{}},
        // The ball stays in the gate's box, away from the gate itself.
        {"gate shrunk", gateStay,
         [](World& w, EventLog& log) {
             GameObject& gate = gateWithBall(w, log, {1.f, 1.f, 0.f});
             return std::function<void()>([g = &gate] { g->getComponent<BoxCollider>()->setSize(Vec3(1.2f)); });
         },
         gateExit, 1, Lines{}},
        {"gate turned away from the ball", gateStay,
         [](World& w, EventLog& log) {
             GameObject& gate = gateWithBall(w, log, {1.5f, 0.55f, 0.f}, {4.f, 0.2f, 4.f});
             return std::function<void()>([g = &gate] { g->transform().setEulerAngles({0.f, 0.f, -30.f}); });
         },
         gateExit, 1, Lines{}},
        {"crate made kinematic", crateStay,
         [](World& w, EventLog& log) {
             GameObject& crate = crateOnGround(w, log, 0.002f);
             return std::function<void()>([crate = &crate] { crate->getComponent<Rigidbody>()->isKinematic = true; });
         },
         crateExit, 0, Lines{}},
        // The boxes, each widened by the offset, still overlap.
        {"contact offset narrowed under the gap", crateStay,
         [](World& w, EventLog& log) {
             crateOnGround(w, log, 0.005f);
             return std::function<void()>([world = &w] { world->service<PhysicsWorld>().contactOffset = 0.003f; });
         },
         crateExit, 1, Lines{}},
    };
    for (const Case& c : cases) {
        EventLog log;
        World w;
        const std::function<void()> change = c.build(w, log);
        w.step(kStep);
        EXPECT_EQ(testedPairs(w), 1u) << c.name;
        log.take();
        for (int frame = 0; frame < 3; ++frame) {
            w.step(kStep);
            EXPECT_EQ(log.take(), c.resting) << c.name << " " << frame;
            EXPECT_EQ(testedPairs(w), 0u) << c.name << " " << frame;
        }
        change();
        w.step(kStep);
        EXPECT_EQ(log.take(), c.changed) << c.name;
        EXPECT_EQ(testedPairs(w), c.tested) << c.name;
        w.step(kStep);  // nothing changed since
        EXPECT_EQ(log.take(), c.after) << c.name;
        EXPECT_EQ(testedPairs(w), 0u) << c.name;
    }
}

// A push moves a body after the pairs of its step were found: it is tested again at the next step, then rests.
TEST(PhysicsRestingPairs, ABodyPushedOutIsTestedAgainAtTheNextStep) {
    EventLog log;
    World w;
    GameObject& crate = crateOnGround(w, log, -0.05f);
    const std::size_t expectedTests[] = {1, 1, 0, 0};
    for (std::size_t frame = 0; frame < std::size(expectedTests); ++frame) {
        w.step(kStep);
        EXPECT_EQ(log.take(), Lines{frame == 0 ? "crate collisionEnter ground" : "crate collisionStay ground"})
            << frame;
        EXPECT_EQ(testedPairs(w), expectedTests[frame]) << frame;
    }
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
