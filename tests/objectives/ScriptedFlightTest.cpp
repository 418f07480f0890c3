/*
 * Flies an object along three waypoints and compares its position after set numbers of frames with
 * distances worked out from its speed. The route is filled in while the object is hidden; showing
 * it puts it on the first waypoint and starts the flight.
 */
#include "ObjectiveScene.h"
#include "objectives/ScriptedFlight.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class ScriptedFlightTest : public ObjectiveScene {
protected:
    GameObject& waypoint(const char* name, Vec3 at) {
        GameObject& o = make(world, name);
        o.transform().setPosition(at);
        return o;
    }
    void expectAt(Vec3 expected) {
        const Vec3 at = heli.transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        EXPECT_NEAR(at.z, expected.z, 1e-3f);
    }

    // Created hidden so that adding the flight below does not start it before a test has set
    // waypoints and speed. It must stay declared before flight, which is initialized from it.
    GameObject& heli = [this]() -> GameObject& {
        GameObject& o = make(world, "Courier");
        o.setActive(false);
        return o;
    }();
    ScriptedFlight& flight = heli.addComponent<ScriptedFlight>();
};

TEST_F(ScriptedFlightTest, FliesThroughItsWaypointsInOrderAtItsSpeedHoversOverTheLastAndStartsAgainWhenShown) {
    flight.waypoints = {&waypoint("Start", {0, 20, 0}), &waypoint("Turn", {10, 20, 0}),
                        &waypoint("Hover", {10, 20, 30})};
    flight.speed = 10;
    heli.setActive(true);
    expectAt({0, 20, 0});

    frames(30);  // half a second: half way to the turn
    expectAt({5, 20, 0});
    // 90 frames in all are 1.5 s or 15 units: 10 to the turn and 5 along the next leg.
    frames(60);  // round the corner, without cutting it
    expectAt({10, 20, 5});
    EXPECT_NEAR(heli.transform().forward().z, 1, 1e-3f) << "faces the way it flies";
    frames(5 * 60);
    expectAt({10, 20, 30});
    // One past the last index: no waypoint is left.
    EXPECT_EQ(flight.nextWaypoint(), 3u);

    heli.setActive(false);
    heli.setActive(true);
    expectAt({0, 20, 0});
    EXPECT_EQ(flight.nextWaypoint(), 1u);
}

}  // namespace
