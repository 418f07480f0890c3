/*
 * Rectangle tests and arithmetic with the right and bottom edges left out, so rectangles that
 * merely touch do not intersect.
 */
#pragma once
#include "platform/core/MathUtil.h"

namespace citygame {

// A rectangle in window pixels, y pointing down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(engine::Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    engine::Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Nothing stops at zero: a width of 10 inset by 3 leaves 4, by 6 leaves -2.
    ScreenRect inset(float by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
    bool intersects(const ScreenRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace citygame
