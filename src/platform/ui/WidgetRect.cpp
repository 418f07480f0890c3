/*
 * Computes a widget's screen rectangle by laying one fractional point of the widget over the same
 * fractional point of its parent.
 */
#include "platform/ui/WidgetRect.h"

namespace engine {

Vec2 WidgetRect::anchorPoint(WidgetAnchor a) {
    const int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

void WidgetRect::place(Vec2 parentPosition, Vec2 parentSize, float scale, Vec2& position, Vec2& extent) const {
    const Vec2 pin = anchorPoint(anchor);
    extent = {size.x > 0 ? size.x * scale : parentSize.x + size.x * scale,
              size.y > 0 ? size.y * scale : parentSize.y + size.y * scale};
    extent = glm::max(extent, Vec2(0.f));
    // A 160 wide widget pinned Right in a 1280 wide parent starts at 1280 - 160 = 1120.
    position = parentPosition + parentSize * pin + offset * scale - extent * pin;
}

}  // namespace engine
