// The package's helicopter controller flown by the key panel's codes, and the game's rule on its lift: above
// 2000 during an in-car or helicopter mission it arms the turret of the vehicle the player is in.
#include <gtest/gtest.h>

#include "../FreshProcess.h"
#include "helicopter/ControlPanel.h"
#include "helicopter/HeliComponents.h"
#include "helicopter/HeliController1.h"
#include "helicopter/HeliDriveRule.h"
#include "hub/GameControl.h"
#include "missions/MissionsUI.h"
#include "objectives/MissionProgress.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicles/HelicopterDrive.h"
#include "platform/weapons/TurretMover.h"

using namespace engine;

namespace {
// A helicopter of 1000 kg held at a height (its body kinematic), the player's point inside it, its turret
// hidden and its turret mover off, the HUD's fire button hidden.
class HeliDriveRuleTest : public ::testing::Test {
protected:
    HeliDriveRuleTest() {
        world.createObject("GameControl").addComponent<GameControl>();
        MissionsUI& ui = world.createObject("HUD").addComponent<MissionsUI>();
        ui.firebutton = &fireButton;
        fireButton.setActive(false);
        TrafficSpawner& traffic = world.createObject("Traffic").addComponent<TrafficSpawner>();
        traffic.playerPoint = &point;
        // The player sits in the helicopter: the traffic's point rides in it.
        traffic.player = &pilot;
        pilot.transform().setParent(&heli.transform(), false);
        Rigidbody& body = heli.addComponent<Rigidbody>();
        body.mass = 1000;
        body.isKinematic = true;
        body.useGravity = false;
        turret.transform().setParent(&heli.transform(), false);
        turret.setActive(false);
        heli.addComponent<HeliComponents>().weaponturret = &turret;
        heli.addComponent<TurretMover>().setEnabled(false);
        drive.effectiveHeight = 100;
        heli.addComponent<HeliDriveRule>();
        world.step(0.02f);
    }
    bool armed() const {
        return fireButton.activeSelf() && turret.activeSelf() && heli.getComponent<TurretMover>()->enabled();
    }

    engine::testing::FreshProcess fresh;
    World world;
    GameObject& fireButton = world.createObject("FireButton");
    GameObject& point = world.createObject("PlayerPoint");
    GameObject& heli = world.createObject("Heli");
    GameObject& pilot = world.createObject("Pilot");
    GameObject& turret = world.createObject("Turret");
    ControlPanel& panel = heli.addComponent<ControlPanel>();
    HelicopterDrive& drive = heli.addComponent<HelicopterDrive>();
};
}  // namespace

TEST_F(HeliDriveRuleTest, LiftThinsWithHeightUpToTheEffectiveHeight) {
    drive.engineForce = 4;
    const struct { float height, lift; } cases[] = {{0, 4000}, {50, 2000}, {75, 1000}, {100, 0}, {180, 0}, {-5, 4000}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(drive.liftAt(c.height, 1000), c.lift) << c.height;
}

TEST_F(HeliDriveRuleTest, ALiftAboveTwoThousandInAnInCarMissionArmsTheTurret) {
    const struct {
        const char* what;
        float engineForce;  // per kg at 50 m of 100: lift = engineForce x 500
        bool inCarMission;
        bool arms;
    } cases[] = {
        {"exactly 2000", 4, true, false},
        {"just above", 4.002f, true, true},
        {"above without a mission", 6, false, false},
    };
    heli.transform().setPosition({0, 50, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fireButton.setActive(false);
        turret.setActive(false);
        heli.getComponent<TurretMover>()->setEnabled(false);
        MissionProgress::InCarMission = c.inCarMission;
        drive.engineForce = drive.idleEngineForce = c.engineForce;
        float lift = -1;
        const int id = drive.liftApplied.add([&](float l) { lift = l; });
        world.step(0.02f);
        drive.liftApplied.remove(id);
        EXPECT_NEAR(lift, c.engineForce * 500, 0.01f);
        EXPECT_EQ(armed(), c.arms);
        EXPECT_EQ(fireButton.activeSelf(), c.arms);
    }
}

TEST_F(HeliDriveRuleTest, ThePanelsSpeedUpSpinsTheEngineUntilTheLiftArmsTheTurret) {
    MissionProgress::InCarMission = true;
    drive.engineStep = 6;
    panel.Up(1);  // the on-screen climb button held
    for (int i = 0; i < 20; ++i) world.step(0.02f);
    EXPECT_EQ(drive.engineForce, 0) << "a helicopter nobody flies hears no keys";

    HeliController1& pilot = heli.addComponent<HeliController1>();
    pilot.EnableControls = false;
    int steps = 0;
    while (!armed() && steps < 200) {
        world.step(0.02f);
        ++steps;
    }
    // 2000 N on 1000 kg at the ground needs an engine force above 2: about 0.34 s at 6 a second.
    EXPECT_TRUE(armed());
    EXPECT_NEAR(steps * 0.02f, 2.f / 6, 0.05f);
    EXPECT_GT(drive.engineForce, 2);

    panel.Up(0);
    const float before = drive.engineForce;
    world.step(0.02f);
    EXPECT_LT(drive.engineForce, before) << "let go, the engine runs back down";
}
