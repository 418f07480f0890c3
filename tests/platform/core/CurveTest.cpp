/*
 * Pins down how a curve sorts its keys, interpolates between them and holds the end values outside
 * them.
 */
#include "platform/core/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Curve, EvaluatesLinearlyAndClampsOutsideTheKeys) {
    // Given out of order on purpose.
    const Curve curve({{2.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 4.0f}});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_EQ(curve.keys().back().time, 2.0f);

    // 1.25 lies a quarter of the way from value 4 to value 10, giving 4 + 0.25 * 6 = 5.5.
    const struct {
        float time, expected;
    } cases[] = {
        {-5.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 4.0f}, {1.25f, 5.5f}, {2.0f, 10.0f}, {99.0f, 10.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.expected) << "time " << c.time;
    }
    // NaN compares false with any time, so range checks alone cannot place it; the expected answer
    // is 0.
    EXPECT_EQ(curve.evaluate(std::nanf("")), 0.0f);
}

TEST(Curve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(Curve().evaluate(3.0f), 0.0f);
    const Curve constant = Curve::constant(7.0f);
    EXPECT_EQ(constant.evaluate(-100.0f), 7.0f);
    EXPECT_EQ(constant.evaluate(100.0f), 7.0f);
}

TEST(Curve, AddKeyKeepsTimeOrderAndEqualTimesMakeAStep) {
    Curve curve = Curve::linear(4.0f, 1.0f, 0.0f, 0.0f);  // reversed times get sorted
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 0.5f);

    curve.addKey(2.0f, 5.0f);
    curve.addKey(2.0f, 9.0f);  // after the first key at 2: a jump from 5 to 9
    ASSERT_EQ(curve.keys().size(), 4u);
    for (size_t i = 1; i < curve.keys().size(); ++i) {
        EXPECT_LE(curve.keys()[i - 1].time, curve.keys()[i].time);
    }
    // Before the step the line runs from (0, 0) to (2, 5), so 1 gives 2.5. After it the line runs
    // from (2, 9) to (4, 1), so 3 gives 5.
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 2.5f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 9.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(3.0f), 5.0f);
}

}  // namespace
}  // namespace engine
