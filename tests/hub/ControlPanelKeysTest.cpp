/*
 * Checks how keys and axes become the hub's static driving values and the helicopter's vertical
 * command. hold() sets keys and takes one step, in which the key component passes changes on to
 * the hub, and expectControls() then reads the hub's statics. Which panel is shown decides what
 * gets through: hiding it lets go of what the keys held, and showing it again picks up keys still
 * down. A value pressed on screen stays until a key for that same control changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FreshProcess.h"
#include "hub/ControlPanelKeys.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {
using FreshProcess = engine::testing::FreshProcess;

// The hub with its car panel shown, and the keys that press its controls.
class ControlPanelKeysTest : public ::testing::Test {
protected:
    // The panel is given to the hub before the first step. That step runs the key component once
    // before a test puts in values of its own, since a component's first step lets go of controls
    // it finds already pressed.
    ControlPanelKeysTest() {
        hub.VehicalControl = &carPanel;
        world.createObject("ControlPanelKeys").addComponent<ControlPanelKeys>();
        world.step(0.02f);
    }
    // All the keys change before the single step, so a combination reaches the component as one
    // change, and callers can check the controls straight after.
    void hold(const std::vector<std::string>& keys, bool down) {
        for (const std::string& key : keys) Input::setKey(key, down);
        world.step(0.02f);
    }
    // Exact comparison works because the tests use values a float holds exactly or pass the same
    // literal they put in. Steering is -1 for left and 1 for right; back is a positive amount of
    // its own.
    static void expectControls(float forward, float back, float steer, bool handBrake, const std::string& what) {
        EXPECT_EQ(GameControl::accelFwd, forward) << what;
        EXPECT_EQ(GameControl::accelBack, back) << what;
        EXPECT_EQ(GameControl::steerAmount, steer) << what;
        EXPECT_EQ(GameControl::brake, handBrake) << what;
    }

    FreshProcess fresh;
    World world;
    GameControl& hub = world.createObject("GameControl").addComponent<GameControl>();
    GameObject& carPanel = world.createObject("CarControls");
};
}  // namespace

TEST_F(ControlPanelKeysTest, HeldKeysPressTheCarPanelsControlsAndLetThemGo) {
    struct Case {
        std::vector<std::string> keys;
        float forward, back, steer;
        bool handBrake;
    } cases[] = {
        {{"W"}, 1, 0, 0, false},      {{"UpArrow"}, 1, 0, 0, false},
        {{"S"}, 0, 1, 0, false},      {{"DownArrow"}, 0, 1, 0, false},
        {{"A"}, 0, 0, -1, false},     {{"RightArrow"}, 0, 0, 1, false},
        {{"A", "D"}, 0, 0, 0, false}, {{"W", "D", "Space"}, 1, 0, 1, true},
    };
    // Each case lets its keys go again, which checks the release and also gives the next case a
    // start from zero.
    for (const Case& c : cases) {
        const std::string what = "holding " + c.keys.front() + (c.keys.size() > 1 ? " and more" : "");
        hold(c.keys, true);
        expectControls(c.forward, c.back, c.steer, c.handBrake, what);
        hold(c.keys, false);
        expectControls(0, 0, 0, false, what + ", let go");
    }
}

TEST_F(ControlPanelKeysTest, TheAxesDriveAsHeldKeysDoWithoutAddingToThem) {
    Input::setAxis("Vertical", 1);
    Input::setAxis("Horizontal", -1);
    // The key and the axis both ask for full forward, yet the result is 1 and not 2. When the keys
    // go up, the axes alone keep the same values.
    hold({"W", "A"}, true);  // the window sends the keys and the axes together
    expectControls(1, 0, -1, false, "keys and axes");
    hold({"W", "A"}, false);
    expectControls(1, 0, -1, false, "the axes alone");
    Input::setAxis("Vertical", -0.5f);
    Input::setAxis("Horizontal", 0);
    world.step(0.02f);
    // A negative vertical axis goes to the back control with its sign dropped: -0.5 gives forward
    // 0 and back 0.5.
    expectControls(0, 0.5f, 0, false, "half back on the axis");
}

TEST_F(ControlPanelKeysTest, WithoutTheCarPanelTheKeysPressNothingAndWhatTheyHeldIsLetGo) {
    hold({"W", "D"}, true);
    carPanel.setActive(false);
    world.step(0.02f);
    expectControls(0, 0, 0, false, "panel hidden while held");
    hold({"S"}, true);
    expectControls(0, 0, 0, false, "keys on foot");
    // W, D and S were never let go, so all three take hold at once when the panel returns: forward
    // 1, back 1, steer 1.
    carPanel.setActive(true);
    world.step(0.02f);
    expectControls(1, 1, 1, false, "panel shown again with the keys held");
}

// Uses no fixture, because the fixture's constructor would have stepped the key component before
// the leftover values are set.
TEST(ControlPanelKeys, ControlsLeftPressedByAnEarlierSceneAreLetGo) {
    FreshProcess fresh;
    World world;
    world.createObject("GameControl").addComponent<GameControl>();
    GameControl::accelFwd = 1;  // W was held when the last scene went
    GameControl::steerAmount = -1;
    world.createObject("ControlPanelKeys").addComponent<ControlPanelKeys>();
    world.step(0.02f);
    EXPECT_EQ(GameControl::accelFwd, 0);
    EXPECT_EQ(GameControl::steerAmount, 0);
}

TEST_F(ControlPanelKeysTest, AnOnScreenPressStandsWhileTheKeysDoNotChange) {
    hub.VehicleAccelForward(0.7f);
    hub.VehicleSteer(-0.3f);
    world.step(0.02f);
    expectControls(0.7f, 0, -0.3f, false, "on-screen buttons");
    // D takes the steering from -0.3 to 1, while the 0.7 forward stands because neither W nor S
    // changed.
    hold({"D"}, true);
    expectControls(0.7f, 0, 1, false, "a key changes only its own control");
}

TEST_F(ControlPanelKeysTest, SpaceAndCGiveTheFlownHelicopterItsVerticalCommandWhileItsPanelIsShown) {
    // Static so that the lambda can write it without a capture. 99 is a command no case sends, so
    // finding it unchanged means the hook was not called.
    static int command = 99;
    // The hook is shared by the whole program, so the earlier one is put back at the end of the
    // test.
    const auto kept = GameKit::hooks.setHelicopterVertical;
    GameKit::hooks.setHelicopterVertical = [](int c) { command = c; };
    GameObject& heliPanel = world.createObject("HeliControls");
    hub.Helicontrol = &heliPanel;
    carPanel.setActive(false);
    struct Case {
        std::vector<std::string> keys;
        int vertical;
    } cases[] = {{{"Space"}, 1}, {{"C"}, -1}, {{"Space", "C"}, 0}};
    for (const Case& c : cases) {
        command = 99;
        hold(c.keys, true);
        // Space and C together cancel to 0, which is no change from rest, so no command is sent on
        // pressing or on letting go.
        EXPECT_EQ(command, c.vertical == 0 ? 99 : c.vertical) << c.keys.front();
        hold(c.keys, false);
        EXPECT_EQ(command, c.vertical == 0 ? 99 : 0) << c.keys.front() << ", let go";
    }
    // Space stays down while the panel is hidden, so the 0 comes from the panel and not from a key
    // release.
    hold({"Space"}, true);
    heliPanel.setActive(false);
    world.step(0.02f);
    EXPECT_EQ(command, 0) << "the panel hidden lets go";
    GameKit::hooks.setHelicopterVertical = kept;
}
