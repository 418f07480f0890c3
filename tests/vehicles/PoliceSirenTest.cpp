/*
 * Checks the timing of a police car's two flashing lights and what switches them. The fixture
 * starts with the component disabled and both lights hidden; a test enables it or calls Lights
 * directly, steps the world and reads the result through lit(), which reduces the two active flags
 * to one number.
 */
#include <gtest/gtest.h>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "vehicles/PoliceSiren.h"

using namespace engine;

namespace {

class PoliceSirenTest : public ::testing::Test {
protected:
    PoliceSirenTest() {
        Registration::describeAll();
        Registration::resetStatics();
        siren.blueLight = &blue;
        siren.redLight = &red;
        blue.setActive(false);
        red.setActive(false);
        siren.setEnabled(false);
    }
    void run(float seconds) {
        // Rounded to the nearest frame, so 0.3 seconds gives 18 steps even if the float division
        // lands just below.
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) world.step(dt);
    }
    // 1 blue, -1 red, 0 neither.
    int lit() const {
        return blue.activeSelf() && !red.activeSelf() ? 1 : red.activeSelf() && !blue.activeSelf() ? -1 : 0;
    }

    static constexpr float dt = 1.f / 60;
    World world;
    GameObject& car = world.createObject("PoliceCar");
    PoliceSiren& siren = car.addComponent<PoliceSiren>();
    GameObject& blue = world.createObject("BlueLight");
    GameObject& red = world.createObject("RedLight");
};

TEST_F(PoliceSirenTest, TheLightsStayOffUntilTheComponentIsEnabled) {
    run(3);
    EXPECT_EQ(lit(), 0);
}

TEST_F(PoliceSirenTest, EnabledTheLightsAlternateEveryThreeTenthsFromASecondAndAHalfLater) {
    siren.setEnabled(true);
    // Checked in the middle of each 0.3-second phase: 1.3 s blue comes on, 1.6 s red, and so on.
    const struct {
        float at;
        // For 5.35 s: (5.35 - 1.3) / 0.3 = 13.5, the middle of phase 13, and odd phases are red.
        // The late points would show a rhythm that drifts.
        int expected;
    } timeline[] = {{1.15f, 0}, {1.45f, 1}, {1.75f, -1}, {2.05f, 1}, {2.35f, -1}, {5.35f, -1}, {5.65f, 1}};
    float now = 0;
    for (const auto& point : timeline) {
        run(point.at - now);
        now = point.at;
        EXPECT_EQ(lit(), point.expected) << "at " << point.at << " s";
    }
}

TEST_F(PoliceSirenTest, DisablingTheComponentDoesNotStopTheLights) {
    siren.setEnabled(true);
    run(1.45f);
    EXPECT_EQ(lit(), 1);
    siren.setEnabled(false);
    // One phase is 0.3 seconds, so the light has to have changed once although the component is
    // now disabled.
    run(0.3f);
    EXPECT_EQ(lit(), -1);
}

TEST_F(PoliceSirenTest, LightsShowsOneAndHidesTheOtherAndMissingLightsAreSkipped) {
    siren.Lights(true);
    EXPECT_EQ(lit(), 1);
    siren.Lights(false);
    EXPECT_EQ(lit(), -1);
    // With the blue light gone, the call still has to hide the red one.
    siren.blueLight = {};
    siren.Lights(true);
    EXPECT_FALSE(red.activeSelf());
}

}  // namespace
