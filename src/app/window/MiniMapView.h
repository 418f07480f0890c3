#pragma once
#include "app/window/MapCamera.h"
#include "app/window/ScreenRect.h"
#include "app/window/WorldView.h"

namespace engine {
class World;
}

namespace citygame {

// The minimap: while the scene's object named "MiniMap" is shown, a square in the bottom-right corner of the
// HUD area shows the city for `kMetresAcross` around the followed point, in the map's own styles, without
// labels or people, north up.
class MiniMapView {
public:
    explicit MiniMapView(DrawStyleTable& styles) : view_(styles, false, 1.5f) {}

    static constexpr float kMetresAcross = 420;
    static constexpr float kPixelsAt720 = 190;

    void draw(Painter& painter, const engine::World& world, engine::Vec3 focus, const ScreenRect& hudArea, float scale);
    // Where it was drawn in the last frame; empty when it was not.
    const ScreenRect& rect() const { return rect_; }

private:
    WorldView view_;
    MapCamera camera_;
    ScreenRect rect_;
};

}  // namespace citygame
