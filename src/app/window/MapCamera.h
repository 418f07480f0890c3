#pragma once
#include "platform/core/MathUtil.h"

namespace citygame {

// The top-down view: world x to the right, world z up the screen, centred on a focus point.
class MapCamera {
public:
    // Pixels per metre at zoom 1 on a 720-pixel-high window; other sizes show the same stretch of city.
    static constexpr float kPixelsPerMetreAt720 = 6;
    // Flying higher shows more of the city: above kWideningFrom metres the view widens by its own width for
    // every kWideningPerWidth metres more, up to kMostWidening times (at 85 m and higher).
    static constexpr float kWideningFrom = 5;
    static constexpr float kWideningPerWidth = 40;
    static constexpr float kMostWidening = 3;
    static float wideningAt(float altitude);

    void setViewport(engine::Vec2 size) { viewport_ = size; }
    engine::Vec2 viewport() const { return viewport_; }
    // Where the view's top-left corner sits in the window (a minimap's corner); the whole window by default.
    void setOrigin(engine::Vec2 origin) { origin_ = origin; }
    engine::Vec2 origin() const { return origin_; }
    // Sets the zoom itself (kept between 1/16 and 8).
    void setZoom(float zoom);
    void setFocus(engine::Vec3 focus) { focus_ = focus; }
    engine::Vec3 focus() const { return focus_; }
    // Zoom steps multiply by 1.25; kept between 1/8 and 8.
    void zoomBy(int steps);
    float zoom() const { return zoom_; }
    // The height of what the view follows, which widens it (the player's zoom applies on top).
    void setAltitude(float altitude) { widening_ = wideningAt(altitude); }
    float widening() const { return widening_; }

    float pixelsPerMetre() const { return kPixelsPerMetreAt720 * zoom_ * viewport_.y / 720.f / widening_; }
    engine::Vec2 toScreen(engine::Vec3 world) const {
        float s = pixelsPerMetre();
        return {origin_.x + viewport_.x * 0.5f + (world.x - focus_.x) * s,
                origin_.y + viewport_.y * 0.5f - (world.z - focus_.z) * s};
    }
    // The ground point (y = 0) under a window pixel.
    engine::Vec3 toWorld(engine::Vec2 screen) const {
        float s = pixelsPerMetre();
        return {focus_.x + (screen.x - origin_.x - viewport_.x * 0.5f) / s, 0,
                focus_.z - (screen.y - origin_.y - viewport_.y * 0.5f) / s};
    }

private:
    engine::Vec2 viewport_{1280, 720};
    engine::Vec2 origin_{0, 0};
    engine::Vec3 focus_{0, 0, 0};
    float zoom_ = 1;
    float widening_ = 1;
};

}  // namespace citygame
