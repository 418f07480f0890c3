#include "platform/physics/Broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Random.h"

namespace engine {
namespace {

using PairSet = std::set<std::pair<std::uint32_t, std::uint32_t>>;

PairSet pairsBy(Broadphase& broadphase, const std::vector<Bounds>& boxes, const std::vector<std::uint8_t>& kinds,
                std::uint64_t staticRevision = 1) {
    std::vector<Broadphase::Pair> found;
    broadphase.findPairs(boxes, kinds, staticRevision, found);
    std::set<std::pair<std::uint32_t, std::uint32_t>> out;
    for (auto [a, b] : found) {
        const bool fresh = out.emplace(std::min(a, b), std::max(a, b)).second;
        EXPECT_TRUE(fresh) << "pair " << a << "-" << b << " reported twice";
    }
    return out;
}

PairSet pairsBy(Broadphase::Method method, const std::vector<Bounds>& boxes, const std::vector<std::uint8_t>& kinds) {
    Broadphase broadphase;
    broadphase.method = method;
    return pairsBy(broadphase, boxes, kinds);
}

// Sizes from pebbles to whole districts and beyond, far from the origin and across it, so that every level of
// the grid, the boxes too large for any, and pairs sharing cells all occur.
struct Scene {
    std::vector<Bounds> boxes;
    std::vector<std::uint8_t> kinds;
};

Scene mixedScene() {
    Random::seed(11);
    Scene scene;
    auto& [boxes, kinds] = scene;
    for (int i = 0; i < 3000; ++i) {
        const float r = Random::value();
        const float size = r < 0.7f     ? Random::range(0.05f, 8.f)
                           : r < 0.95f  ? Random::range(8.f, 400.f)
                           : r < 0.997f ? Random::range(400.f, 60000.f)
                                        : Random::range(1e8f, 1e10f);  // beyond the coarsest level
        const Vec3 c{Random::range(-3000.f, 3000.f) + 1e5f * (i % 7 == 0), Random::range(-5.f, 5.f),
                     Random::range(-3000.f, 3000.f)};
        const Vec3 half{size * Random::range(0.1f, 0.5f), Random::range(0.5f, 5.f), size * Random::range(0.1f, 0.5f)};
        boxes.push_back({c - half, c + half});
        kinds.push_back(static_cast<std::uint8_t>(Random::range(0, 10) == 0 ? Broadphase::kSkipped
                                                  : Random::range(0, 2)     ? Broadphase::kStatic
                                                                            : Broadphase::kMoving));
    }
    boxes.push_back({Vec3(0.f), Vec3(0.f)});  // a point exactly on cell corners
    kinds.push_back(Broadphase::kMoving);
    return scene;
}

TEST(Broadphase, GridFindsEveryOverlapOnce) {
    const auto [boxes, kinds] = mixedScene();
    const auto grid = pairsBy(Broadphase::Method::Grid, boxes, kinds);
    const auto brute = pairsBy(Broadphase::Method::BruteForce, boxes, kinds);
    EXPECT_GT(brute.size(), 10000u);
    EXPECT_EQ(grid, brute);
    for (auto [a, b] : grid) {
        EXPECT_FALSE(kinds[a] == Broadphase::kStatic && kinds[b] == Broadphase::kStatic);
        EXPECT_TRUE(kinds[a] != Broadphase::kSkipped && kinds[b] != Broadphase::kSkipped);
    }
}

// The static grid is kept while the revision stays; moving boxes are placed anew on every call.
TEST(Broadphase, StaticGridKeptUntilTheRevisionChanges) {
    auto [boxes, kinds] = mixedScene();
    Broadphase broadphase;
    EXPECT_EQ(pairsBy(broadphase, boxes, kinds, 1), pairsBy(Broadphase::Method::BruteForce, boxes, kinds));

    const auto shift = [&](std::uint8_t kind, Vec3 by) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (kinds[i] == kind) boxes[i] = boxes[i].translated(by);
    };
    shift(Broadphase::kMoving, {37.f, 0.f, -11.f});
    EXPECT_EQ(pairsBy(broadphase, boxes, kinds, 1), pairsBy(Broadphase::Method::BruteForce, boxes, kinds));
    for (int nudge = 0; nudge < 3; ++nudge) {  // most boxes stay in their cells
        shift(Broadphase::kMoving, {0.3f, 0.f, 0.2f});
        EXPECT_EQ(pairsBy(broadphase, boxes, kinds, 1), pairsBy(Broadphase::Method::BruteForce, boxes, kinds));
    }

    shift(Broadphase::kStatic, {-23.f, 0.f, 5.f});
    kinds[1] = kinds[1] == Broadphase::kStatic ? Broadphase::kMoving : Broadphase::kStatic;
    boxes.pop_back();
    kinds.pop_back();
    EXPECT_EQ(pairsBy(broadphase, boxes, kinds, 2), pairsBy(Broadphase::Method::BruteForce, boxes, kinds));
}

// Boxes followed over many calls, as the physics step does: most move a little, some far, some change kind or
// leave (the last item taking the place of the one that left), and the static boxes change now and then.
TEST(Broadphase, FollowsBoxesOverManyCalls) {
    auto [boxes, kinds] = mixedScene();
    Broadphase broadphase;
    broadphase.slack = 2.f;
    std::uint64_t revision = 1;
    for (int call = 0; call < 20; ++call) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (kinds[i] != Broadphase::kMoving) continue;
            const float reach = Random::range(0, 10) == 0 ? 60.f : 0.8f;
            boxes[i] = boxes[i].translated(
                {Random::range(-reach, reach), Random::range(-0.1f, 0.1f), Random::range(-reach, reach)});
        }
        if (call % 7 == 3) {  // a moving box leaves; the last one takes its place
            const std::size_t gone = static_cast<std::size_t>(Random::range(0, int(boxes.size())));
            if (kinds[gone] == Broadphase::kStatic || kinds.back() == Broadphase::kStatic) ++revision;
            boxes[gone] = boxes.back();
            kinds[gone] = kinds.back();
            boxes.pop_back();
            kinds.pop_back();
        }
        if (call % 5 == 1) {  // moving and skipped boxes swap kinds
            const std::size_t i = static_cast<std::size_t>(Random::range(0, int(boxes.size())));
            if (kinds[i] != Broadphase::kStatic)
                kinds[i] = kinds[i] == Broadphase::kMoving ? Broadphase::kSkipped : Broadphase::kMoving;
        }
        if (call % 11 == 10) {  // a static box moves
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (kinds[i] == Broadphase::kStatic) {
                    boxes[i] = boxes[i].translated({5.f, 0.f, 5.f});
                    break;
                }
            ++revision;
        }
        if (call == 12) broadphase.slack = 0.5f;  // everything entered again, from scratch
        ASSERT_EQ(pairsBy(broadphase, boxes, kinds, revision), pairsBy(Broadphase::Method::BruteForce, boxes, kinds))
            << "call " << call;
    }
}

// Boxes of different levels where some stand still for many calls while others pass over them: a large moving
// box sweeping over small ones that stay, small boxes walking over a large one that stays, all on a large static
// ground, among small static ones. The pairs across levels are kept for the boxes that stay; each call they must
// still be what testing every pair finds.
TEST(Broadphase, PairsAcrossLevelsFollowBoxesPassingOverOnesThatStay) {
    Scene scene;
    auto& [boxes, kinds] = scene;
    const auto add = [&](Vec3 center, Vec3 half, std::uint8_t kind) {
        boxes.push_back({center - half, center + half});
        kinds.push_back(kind);
        return boxes.size() - 1;
    };
    add({0.f, -1.f, 0.f}, {200.f, 1.f, 200.f}, Broadphase::kStatic);  // the ground
    for (int x = -5; x <= 5; ++x)
        for (int z = -5; z <= 5; ++z) {
            add({x * 14.f, 0.5f, z * 14.f}, {1.f, 0.75f, 2.f}, Broadphase::kMoving);  // parked, standing still
            add({x * 14.f + 7.f, 2.f, z * 14.f}, {3.f, 2.f, 3.f}, Broadphase::kStatic);
        }
    const std::size_t sweeper = add({-150.f, 1.f, 0.f}, {40.f, 3.f, 25.f}, Broadphase::kMoving);
    const std::size_t resting = add({30.f, 1.f, -30.f}, {60.f, 1.f, 60.f}, Broadphase::kMoving);
    std::vector<std::size_t> walkers;
    for (int k = 0; k < 6; ++k)
        walkers.push_back(add({-100.f, 1.f, -80.f + k * 30.f}, Vec3(0.5f), Broadphase::kMoving));

    Broadphase broadphase;
    for (int call = 0; call < 60; ++call) {
        boxes[sweeper] = boxes[sweeper].translated({5.f, 0.f, call % 20 < 10 ? 1.f : -1.f});
        for (const std::size_t w : walkers) boxes[w] = boxes[w].translated({4.f, 0.f, 0.3f});
        if (call == 30) boxes[resting] = boxes[resting].translated({0.f, 0.f, 45.f});  // moves once, then rests
        ASSERT_EQ(pairsBy(broadphase, boxes, kinds), pairsBy(Broadphase::Method::BruteForce, boxes, kinds))
            << "call " << call;
    }
}

}  // namespace
}  // namespace engine
