/*
 * Checks how walking up to a vehicle swaps the on-foot character for the one that drives. The
 * first player and the vehicle camera's state are compared before and after the switcher is handed
 * the handle's collider. A key going down in that same frame swaps at once; otherwise the drive
 * text appears and its button does the swap.
 */
#include <gtest/gtest.h>

#include "../FreshProcess.h"
#include "hub/GameControl.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/traffic/VehicleCamera.h"
#include "platform/ui/Button.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/SwitchPlayer.h"

using namespace engine;

namespace {
using FreshProcess = engine::testing::FreshProcess;

class SwitchPlayerTest : public ::testing::Test {
protected:
    SwitchPlayerTest() {
        world.createObject("Hub").addComponent<GameControl>();
        camera.setEnabled(false);
        handleObject.setTag("HandleTrigger");
        // The handle hangs under the car, which is how a collider on the handle can lead to the
        // car as camera target.
        handleObject.transform().setParent(&car.transform());
        player2.setActive(false);
        switcher.player1 = &player1;
        switcher.player2 = &player2;
        switcher.CameraObject = &camera.gameObject();
        switcher.DriveText = &driveText;
        driveText.setActive(false);
        // Away from the origin, so that player2 taking over this position can be told from its
        // never having been moved.
        player1.transform().setPosition({3, 0, 1});
        world.step(0.02f);
    }
    // With pressedBefore, F is already down for one frame, so setting it again is no new press and
    // the entry falls in a frame where the key is merely held. Without it, the entry falls in the
    // frame of the press itself.
    void pressFAndEnter(bool pressedBefore) {
        if (pressedBefore) {
            Input::setKey("F", true);
            world.step(0.02f);
        }
        Input::setKey("F", true);
        world.step(0.02f);
        switcher.onTriggerEnter(handle);
    }

    FreshProcess fresh;
    World world;
    GameObject& car = world.createObject("Car");
    GameObject& handleObject = world.createObject("Handle");
    BoxCollider& handle = handleObject.addComponent<BoxCollider>();
    VehicleCamera& camera = world.createObject("CameraObject").addComponent<VehicleCamera>();
    GameObject& player1 = world.createObject("Player1");
    GameObject& player2 = world.createObject("Player2");
    DriveVehicle& boarding = player2.addComponent<DriveVehicle>();
    GameObject& driveText = world.createObject("DriveText");
    Button& driveButton = driveText.addComponent<Button>();
    SwitchPlayer& switcher = world.createObject("Switcher").addComponent<SwitchPlayer>();
};
}  // namespace

TEST_F(SwitchPlayerTest, OnlyAKeyDownInTheFrameOfEntrySwapsTheCharacters) {
    pressFAndEnter(true);
    EXPECT_TRUE(driveText.activeSelf());
    EXPECT_TRUE(player1.activeSelf());
    EXPECT_FALSE(player2.activeSelf());

    // Does what the held key did not: player2 appears where player1 stood and the camera follows
    // the car.
    driveButton.click();
    EXPECT_FALSE(player1.activeSelf());
    EXPECT_TRUE(player2.activeSelf());
    EXPECT_EQ(player2.transform().position(), Vec3(3, 0, 1));
    EXPECT_EQ(camera.target.get(), &car);
    EXPECT_TRUE(camera.enabled());
}

TEST_F(SwitchPlayerTest, AKeyDownAtEntryDrivesButAtAHelicopterLeavesTheVehicleCameraOff) {
    // Set before entry, while player2 is still inactive; the swap and the driving flag stay the
    // same, but the vehicle camera is not switched on.
    boarding.gettingOnHeli = true;
    pressFAndEnter(false);
    EXPECT_TRUE(player2.activeSelf());
    EXPECT_FALSE(camera.enabled());
    EXPECT_TRUE(GameControl::driving);
}
