/*
 * Draws the city a second time through its own camera, fitted to a small square and clipped to it.
 */
#include "app/window/MiniMapView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace citygame {

void MiniMapView::draw(Painter& painter, const engine::World& world, engine::Vec3 focus, const ScreenRect& hudArea,
                       float scale) {
    // Cleared before the early returns, so a frame without a minimap leaves no old rectangle
    // behind.
    rect_ = {};
    const engine::GameObject* marker = world.find("MiniMap");
    if (!marker || !marker->activeInHierarchy()) return;
    const float side = std::min({kPixelsAt720 * scale, hudArea.w * 0.4f, hudArea.h * 0.4f});
    if (side < 32) return;
    const float margin = 12 * scale;
    rect_ = {hudArea.x + hudArea.w - side - margin, hudArea.y + hudArea.h - side - margin, side, side};

    camera_.setOrigin({rect_.x, rect_.y});
    camera_.setViewport({side, side});
    camera_.setFocus(focus);
    // The zoom at which kMetresAcross fill the square (at zoom 1 a view shows 720 / kPixelsPerMetreAt720 m).
    camera_.setZoom(720.f / (MapCamera::kPixelsPerMetreAt720 * kMetresAcross));

    painter.fillRect(rect_, {36, 44, 34, 235});
    painter.clip(&rect_);
    view_.draw(painter, world, camera_);
    // The clip stays on the renderer until lifted, and would cut off the frame and whatever is
    // drawn next.
    painter.clip(nullptr);
    painter.strokeRect(rect_, {240, 240, 240, 200}, std::max(1.f, 2 * scale));
}

}  // namespace citygame
