#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include "app/window/MapCamera.h"

namespace citygame {
namespace {

// The higher what the view follows flies, the more of the city it shows: 1 up to 5 m, widening by a view's
// width every 40 m above, at most 3 times; the player's zoom applies on top.
TEST(MapCamera, TheViewWidensWithAltitudeUpToThreeTimes) {
    const struct {
        float altitude, widening;
    } cases[] = {{-3, 1}, {0, 1}, {5, 1}, {25, 1.5f}, {45, 2}, {85, 3}, {300, 3}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MapCamera::wideningAt(c.altitude), c.widening) << c.altitude;

    MapCamera camera;
    camera.setViewport({1280, 720});
    camera.setFocus({100, 0, 50});
    const float ground = camera.pixelsPerMetre();
    camera.setAltitude(45);
    EXPECT_FLOAT_EQ(camera.pixelsPerMetre(), ground / 2);
    camera.setZoom(2);
    EXPECT_FLOAT_EQ(camera.pixelsPerMetre(), ground);
    // What is drawn and what the pointer picks stay one mapping.
    const engine::Vec3 where = camera.toWorld(camera.toScreen({130, 0, -20}));
    EXPECT_NEAR(where.x, 130, 1e-3);
    EXPECT_NEAR(where.z, -20, 1e-3);
}

}  // namespace
}  // namespace citygame
#endif
