/*
 * Steps the play scene's hub through simulated time and checks what it does to the wallet, the
 * panels, the vehicle camera and the stored settings. makeHub() wires a hub to the fixture's
 * objects, the first step does its start-up work, and run() then moves the clock to just before or
 * just after a time limit. Driving values and the wallet are static, so they outlive a single hub.
 * The start-up test builds its own worlds, since it needs storage filled before the hub exists.
 */
#include <gtest/gtest.h>

#include "../FreshProcess.h"
#include "hub/GameControl.h"
#include "hub/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/VehicleCamera.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {
using FreshProcess = engine::testing::FreshProcess;

// The play scene's hub with its panels, score label and the traffic spawner's vehicle camera.
class HubTest : public ::testing::Test {
protected:
    // A test calls this itself and then takes a step. The spawner has its camera before that step
    // because the hub takes the camera over from there.
    GameControl& makeHub() {
        auto& spawnerObject = world.createObject("Traffic");
        spawnerObject.addComponent<TrafficSpawner>().vehicleCamera = &camera;
        auto& hub = world.createObject("GameControl").addComponent<GameControl>();
        hub.Scoretext = &score;
        hub.playercontrol = &onFoot;
        hub.VehicalControl = &carPanel;
        hub.MiniMap = &miniMap;
        return hub;
    }
    // Rounds to the nearest whole number of 0.1 s steps. Dividing floats can land just under a
    // whole number, and a bare cast would then lose a step: 7.8 s must give 78.
    void run(float seconds) {
        for (int i = 0; i < int(seconds / 0.1f + 0.5f); ++i) world.step(0.1f);
    }

    FreshProcess fresh;
    World world;
    VehicleCamera& camera = world.createObject("VehicleCamera").addComponent<VehicleCamera>();
    Text& score = world.createObject("Score").addComponent<Text>();
    GameObject& onFoot = world.createObject("PlayerControls");
    GameObject& carPanel = world.createObject("CarControls");
    GameObject& miniMap = world.createObject("MiniMap");
};
}  // namespace

TEST_F(HubTest, StartUpLoadsDefaultsStoresAndShowsTheBalance) {
    struct Case {
        const char* what;
        bool stored;
        int money;
        int expected;
    };
    // A stored 0 counts the same as nothing stored, and both give the starting 100000; a stored
    // 2500 is kept.
    for (const Case& c : {Case{"fresh install", false, 0, 100000}, Case{"stored 0", true, 0, 100000},
                          Case{"stored balance", true, 2500, 2500}}) {
        SCOPED_TRACE(c.what);
        // This and the world below hide the fixture's members of the same kind, so no case builds
        // on the objects of the one before.
        FreshProcess again;
        World world;
        if (c.stored) Settings::setInt("money", c.money);
        auto& hub = world.createObject("GameControl").addComponent<GameControl>();
        EXPECT_EQ(GameControl::manager.get(), &hub) << "set when created";
        auto& label = world.createObject("Score").addComponent<Text>();
        hub.Scoretext = &label;
        // Creating the hub does not load the balance yet. The wallet still has its initial
        // 1000000, and the first step replaces it.
        EXPECT_EQ(Wallet::coins, 1000000);
        world.step(0.02f);
        EXPECT_EQ(Wallet::coins, c.expected);
        EXPECT_EQ(Settings::getInt("money"), c.expected);
        EXPECT_EQ(label.text, std::to_string(c.expected));
    }
}

TEST_F(HubTest, OnFootControlsAndMiniMapWaitEightSecondsAfterTheStart) {
    GameControl& hub = makeHub();
    world.step(0.1f);
    EXPECT_EQ(hub.vehicleCamera.get(), &camera) << "taken from the traffic spawner";
    EXPECT_FALSE(onFoot.activeSelf());
    EXPECT_FALSE(miniMap.activeSelf());
    // The clock is at 7.9 s here and at 8.1 s after the next run, a step either side of the limit,
    // so rounding in the summed time cannot tip the result.
    run(7.8f);
    EXPECT_FALSE(onFoot.activeSelf());
    run(0.2f);
    EXPECT_TRUE(onFoot.activeSelf());
    EXPECT_TRUE(miniMap.activeSelf());
}

TEST_F(HubTest, AnAcceptedGetInOrGetOutPressLocksBothButtonsForThreeSeconds) {
    GameControl& hub = makeHub();
    world.step(0.1f);
    hub.GetInVehicle();
    EXPECT_TRUE(GameControl::driving);
    // The lock is set by the press itself, before another step is taken.
    EXPECT_EQ(hub.drivingTimer, 3.f);

    run(1);
    hub.GetInVehicle();
    // 3 s less the 1 s run leaves 2; had the second press been accepted, the timer would be back
    // at 3.
    EXPECT_NEAR(hub.drivingTimer, 2.f, 1e-4f) << "a second press within 3 s changes nothing";
    hub.GetOutVehicle();
    EXPECT_TRUE(GameControl::driving);

    run(1.9f);
    hub.GetOutVehicle();
    EXPECT_TRUE(GameControl::driving) << "still locked at 2.9 s";
    // Reaches 3.1 s in all, more than the lock lasts, so a timer that did not stop at 0 would show
    // as negative.
    run(0.2f);
    EXPECT_EQ(hub.drivingTimer, 0.f) << "stops at 0";
    hub.GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
}

TEST_F(HubTest, CameraSwitchRunsThroughEveryViewAndBackToTheChaseView) {
    GameControl& hub = makeHub();
    camera.cameraSwitchView = {&world.createObject("Bonnet"), &world.createObject("Roof")};
    world.step(0.1f);
    std::vector<int> seen{camera.viewIndex};
    for (int i = 0; i < 4; ++i) {
        hub.CameraSwitch();
        seen.push_back(camera.viewIndex);
    }
    // Two extra views and the chase view at index 0 make three, so the third switch wraps from 2
    // to 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(HubTest, ControlPanelsDrivingInputsAndQuit) {
    GameControl& hub = makeHub();
    world.step(0.1f);
    hub.CarController();
    EXPECT_FALSE(onFoot.activeSelf());
    EXPECT_TRUE(carPanel.activeSelf());
    EXPECT_EQ(hub.Controler, 0);
    // Stops the test here if the log is empty, as back() on an empty container is undefined.
    ASSERT_FALSE(Log::entries().empty());
    EXPECT_EQ(Log::entries().back().text, "car mode");
    hub.OnFootController();
    EXPECT_TRUE(onFoot.activeSelf());
    EXPECT_FALSE(carPanel.activeSelf());
    EXPECT_EQ(hub.Controler, 1);

    // Buttons reach the hub by name, with loose arguments; the drive components read the same variables.
    const Value half = 0.5f, on = true;
    hub.gameObject().sendMessage("VehicleAccelForward", half);
    hub.gameObject().sendMessage("VehicleHandBrake", on);
    // Read through CarDriveInputs though set through the hub: both names reach the same variables,
    // so no copying step is needed in between.
    EXPECT_EQ(CarDriveInputs::accelFwd, 0.5f);
    EXPECT_TRUE(CarDriveInputs::brake);
    Registration::resetStatics();
    EXPECT_EQ(GameControl::accelFwd, 0.f);
    EXPECT_FALSE(GameControl::brake);

    world.sendQuit();
    EXPECT_TRUE(Settings::hasKey("seasion"));
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Settings::getInt("seasion", -1), 0);
}
