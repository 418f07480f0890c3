/*
 * Walks an agent over open ground in frames of a fiftieth of a second and checks where it is,
 * which way it faces and what it reports. Each test sets speeds and a destination, lets walk()
 * step the world, and then compares with the distance or angle that the elapsed time allows.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 50.f;

struct NavMeshAgentWalk : ::testing::Test {
    World world;
    GameObject& figure = world.createObject("figure");
    NavMeshAgent& agent = figure.addComponent<NavMeshAgent>();
    // Adding a half rounds to the nearest frame: 0.3 s is 15 frames, and a quotient a hair below
    // 15 would otherwise be cut to 14.
    void walk(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
    }
};

TEST_F(NavMeshAgentWalk, WalksStraightOverTheGroundAndStopsWithinStoppingDistance) {
    agent.speed = 2.f;
    agent.stoppingDistance = 0.5f;
    // At 14.4 degrees a frame the quarter turn towards +x is over in 7 frames, well inside the
    // first second.
    agent.angularSpeed = 720.f;
    agent.setDestination({10.f, 3.f, 0.f});  // on a rise: the figure keeps its own height
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 10.f);

    walk(1.f);
    EXPECT_NEAR(figure.transform().position().x, 2.f, 1e-4f);
    EXPECT_NEAR(glm::distance(agent.velocity(), Vec3(2.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(figure.transform().forward(), kVecRight), 0.f, 1e-4f);

    walk(3.7f);  // 9.4 of the 9.5 units to go
    EXPECT_GT(agent.remainingDistance(), agent.stoppingDistance);
    walk(0.3f);
    const float remaining = agent.remainingDistance();
    EXPECT_LE(remaining, 0.5f);
    // One frame covers 0.04, so stopping in the first frame within reach leaves more than 0.46.
    EXPECT_GT(remaining, 0.5f - agent.speed * kFrame);
    walk(2.f);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    EXPECT_EQ(agent.velocity(), Vec3(0.f));
    EXPECT_EQ(figure.transform().position().y, 0.f);
    EXPECT_EQ(agent.destination(), Vec3(10.f, 3.f, 0.f));
}

TEST_F(NavMeshAgentWalk, TurnsAtItsAngularSpeed) {
    agent.angularSpeed = 90.f;
    // Slow enough to stay nearly in place, so the target remains straight behind while the figure
    // turns.
    agent.speed = 0.01f;
    agent.setDestination({0.f, 0.f, -100.f});  // straight behind
    walk(1.f);
    EXPECT_NEAR(angle(figure.transform().forward(), -kVecForward), 90.f, 0.5f);
    // Now 2.1 s allow 189 degrees, but the turn must end at 180 and not swing past.
    walk(1.1f);
    EXPECT_NEAR(angle(figure.transform().forward(), -kVecForward), 0.f, 1e-3f);
}

TEST_F(NavMeshAgentWalk, HeldWhenStoppedOrSwitchedOff) {
    agent.setDestination({10.f, 0.f, 0.f});
    agent.isStopped = true;
    walk(1.f);
    EXPECT_EQ(figure.transform().position(), Vec3(0.f));
    agent.isStopped = false;
    agent.setEnabled(false);
    walk(1.f);
    EXPECT_EQ(figure.transform().position(), Vec3(0.f));
    agent.setEnabled(true);
    walk(1.f);
    // Only the second just walked counts; the time spent held is not made up.
    EXPECT_NEAR(figure.transform().position().x, agent.speed, 1e-4f);
    agent.resetPath();
    walk(1.f);
    EXPECT_NEAR(figure.transform().position().x, agent.speed, 1e-4f);
    EXPECT_EQ(agent.remainingDistance(), 0.f);
}

}  // namespace
}  // namespace engine
