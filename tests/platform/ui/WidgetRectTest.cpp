/*
 * Places a widget in a parent rectangle for several anchors and compares the resulting position
 * and extent with figures worked out by hand. Offset and size are given before scaling; the parent
 * and the results are in scaled units.
 */
#include <gtest/gtest.h>

#include "platform/ui/WidgetRect.h"

namespace engine {
namespace {

TEST(WidgetRect, PinsTheSameCornerOfWidgetAndParentAndScalesWithTheScreen) {
    struct Case {
        WidgetAnchor anchor;
        Vec2 offset, size;
        // For Center, x is 100 + (400 - 50) / 2 = 275. For BottomRight, it is 100 + 400 - 50 - 5 =
        // 445. A size of zero or less is added to the parent's: 400 - 20 * 0.5 = 390.
        Vec2 position, extent;
    };
    // Parent: 100,50 sized 400x200; scale 0.5.
    const Case cases[] = {
        {WidgetAnchor::TopLeft, {10, 20}, {100, 40}, {105, 60}, {50, 20}},
        {WidgetAnchor::Center, {0, 0}, {100, 40}, {275, 140}, {50, 20}},
        {WidgetAnchor::BottomRight, {-10, -10}, {100, 40}, {445, 225}, {50, 20}},
        {WidgetAnchor::Top, {0, 4}, {100, 40}, {275, 52}, {50, 20}},
        {WidgetAnchor::Left, {0, 0}, {0, 40}, {100, 140}, {400, 20}},       // stretches across
        {WidgetAnchor::Center, {0, 0}, {-20, -20}, {105, 55}, {390, 190}},  // parent less 20 each way
    };
    for (const Case& c : cases) {
        WidgetRect rect;
        rect.anchor = c.anchor;
        rect.offset = c.offset;
        rect.size = c.size;
        Vec2 position, extent;
        rect.place({100, 50}, {400, 200}, 0.5f, position, extent);
        EXPECT_EQ(position, c.position) << int(c.anchor);
        EXPECT_EQ(extent, c.extent) << int(c.anchor);
    }
}

}  // namespace
}  // namespace engine
