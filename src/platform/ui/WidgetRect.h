#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {

// Where a widget's rectangle is pinned in its parent's (the nearest parent widget's, or the screen's).
enum class WidgetAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The rectangle a user-interface widget takes on the screen, as scene files give it: pinned at `anchor`
// of its parent, moved by `offset` (x right, y down) and `size` big, in pixels of the 1280 x 720 reference
// screen (other screens scale it by their height / 720). The widget's own point that sits at the anchor is
// the same corner, edge middle or centre of itself. A size of 0 or less along an axis stretches: the
// parent's size plus that amount.
class WidgetRect : public Component {
public:
    static constexpr float kReferenceHeight = 720;

    WidgetAnchor anchor = WidgetAnchor::Center;
    Vec2 offset{0, 0};
    Vec2 size{160, 40};

    // Top-left corner and size on the screen, given the parent rectangle and the screen's scale.
    void place(Vec2 parentPosition, Vec2 parentSize, float scale, Vec2& position, Vec2& extent) const;
    // The fractions (0, 0.5 or 1) of the anchor across and down.
    static Vec2 anchorPoint(WidgetAnchor anchor);
};

}  // namespace engine
