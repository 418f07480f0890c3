/*
 * Walks one PavementWalker round a small street grid in a real World and checks where it goes.
 * walk builds the scene, steps it at a fixed 0.1 seconds and returns the position after each step.
 * The tests judge that path alone: it must keep to the pavement lines, reach enough corners, and
 * depend on the seed and nothing else.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "ambient/PavementWalker.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/traffic/RoadNetwork.h"

using namespace engine;

namespace {

constexpr float kStreets[] = {0, 100, 200};
constexpr float kOffset = 8.5f;

// A three-by-three grid of streets and one walker at a corner; the walker's positions over a walk.
std::vector<Vec3> walk(std::uint64_t seed, float seconds) {
    // Statics are reset before seeding, so that two walks in one test start alike whatever ran
    // earlier.
    Registration::resetStatics();
    Random::seed(seed);
    World world;
    world.registerScene(SceneInfo{0, "streets", [](World& w) {
                                      auto& roads = w.createObject("Roads").addComponent<RoadNetwork>();
                                      for (float x : kStreets)
                                          for (float z : kStreets) roads.junctions.push_back({x, 0, z});
                                      // Junctions were pushed with z running fastest, so column i,
                                      // row k has index i * 3 + k. With i = 1 and k = 0 the first
                                      // road joins 3 and 4, (100, 0) to (100, 100), and the second
                                      // joins 1 and 4, (0, 100) to (100, 100).
                                      for (int i = 0; i < 3; ++i)
                                          for (int k = 0; k < 2; ++k) {
                                              roads.roads.push_back({i * 3 + k, i * 3 + k + 1});
                                              roads.roads.push_back({k * 3 + i, (k + 1) * 3 + i});
                                          }
                                      roads.pavementOffset = kOffset;
                                      GameObject& walker = w.createObject("Walker");
                                      // The start, (108.5, 91.5), is one of the four pavement
                                      // corners round the middle junction.
                                      walker.transform().setPosition({100 + kOffset, 0, 100 - kOffset});
                                      walker.addComponent<NavMeshAgent>().speed = 5;
                                      walker.addComponent<PavementWalker>().pauseSeconds = 0.5f;
                                  }});
    world.loadSceneNow(0);
    const Transform& t = world.find("Walker")->transform();
    std::vector<Vec3> path;
    for (float time = 0; time < seconds; time += 0.1f) {
        world.step(0.1f);
        path.push_back(t.position());
    }
    Registration::resetStatics();
    return path;
}

bool onPavementLine(float v) {
    // A pavement runs on both sides of a street: 91.5 and 108.5 both lie 8.5 from the street at
    // 100.
    for (float s : kStreets)
        if (std::abs(std::abs(v - s) - kOffset) < 0.01f) return true;
    return false;
}

}  // namespace

TEST(PavementWalker, WalksFromCornerToCornerOnThePavementsOnly) {
    const std::vector<Vec3> path = walk(3, 240);
    std::set<std::pair<int, int>> corners;
    for (const Vec3& p : path) {
        // One coordinate on a line is enough, since the other changes as it walks; at a corner
        // both are on one.
        ASSERT_TRUE(onPavementLine(p.x) || onPavementLine(p.z)) << p.x << ", " << p.z;
        if (onPavementLine(p.x) && onPavementLine(p.z)) corners.insert({int(std::lround(p.x)), int(std::lround(p.z))});
    }
    // Four minutes at 5 m/s take it round a good part of the grid's 36 corners.
    EXPECT_GE(corners.size(), 8u);
}

TEST(PavementWalker, TheSameSeedWalksTheSameWayAndAnotherOneDoesNot) {
    EXPECT_EQ(walk(5, 60).back(), walk(5, 60).back());
    EXPECT_NE(walk(5, 60).back(), walk(6, 60).back());
}
