/*
 * Checks that Random gives repeatable sequences and that its draws keep to their bounds. The
 * generator is one shared static stream, so tests that depend on the drawn values seed it first.
 * Integer ranges exclude the upper bound, while float ranges include it.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Reseeds the shared generator, so each call starts a new stream and discards the position of the
// previous one.
std::vector<std::uint64_t> draws(std::uint64_t seed, int count) {
    Random::seed(seed);
    std::vector<std::uint64_t> result;
    for (int i = 0; i < count; ++i) result.push_back(Random::next());
    return result;
}

TEST(RandomTest, StreamIsXoshiro256StarStarSeededThroughSplitMix64) {
    // Fixed outputs: a seed must give the same game on every platform and standard library.
    EXPECT_EQ(draws(0, 3),
              (std::vector<std::uint64_t>{0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}));
    EXPECT_EQ(draws(42, 3),
              (std::vector<std::uint64_t>{0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull}));
}

TEST(RandomTest, SameSeedGivesSameSequenceOfEveryKind) {
    const auto sequence = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<float> result;
        for (int i = 0; i < 50; ++i) {
            // Integer, float and unit draws are interleaved, so the sequences match only if each
            // kind uses up the stream in a repeatable way.
            result.push_back(static_cast<float>(Random::range(-10, 10)));
            result.push_back(Random::range(-2.5f, 8.f));
            result.push_back(Random::value());
        }
        return result;
    };
    EXPECT_EQ(sequence(1234), sequence(1234));
    EXPECT_NE(sequence(1234), sequence(1235));
}

TEST(RandomTest, IntegerRangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{0, 4}, Case{-3, 2}, Case{100, 101}}) {
        Random::seed(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The upper bound is exclusive: -3 to 2 must yield the five values -3 to 1. With 2000
        // draws from a fixed seed, a missing value points to the mapping and not to bad luck.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, IntegerRangeSpanningAllIntsDoesNotOverflow) {
    Random::seed(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width, INT_MAX - INT_MIN, is 2^32 - 1 and does not fit in a 32-bit int, so it has to
        // be computed in a wider or unsigned type.
        const int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyOrReversedRangeReturnsMinimum) {
    EXPECT_EQ(Random::range(5, 5), 5);
    // Reversed bounds are not swapped; the first argument is returned.
    EXPECT_EQ(Random::range(7, 3), 7);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::range(4.f, 1.f), 4.f);
}

TEST(RandomTest, FloatDrawsStayInTheirClosedRanges) {
    Random::seed(99);
    // Both extremes start at the opposite end of the interval, so the first draw replaces them.
    float lowest = 1.f;
    float highest = 0.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::range(-1.5f, 0.25f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 0.25f);
    }
    EXPECT_LT(lowest, 0.01f);  // spread over the whole interval, not bunched
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace engine
