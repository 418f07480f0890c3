/*
 * Runs the helicopter's key panel, its fire button and its missile in a World and checks what each
 * step brings about: reported key codes, the music's state, projectiles in the scene, missiles
 * still alive. Input, button presses and component fields are set between steps and read by the
 * components in the next world.step, so the tests go in the order set, step, check. The hub comes
 * with the fixture because the panel's answer to held keys depends on the hub's control mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FreshProcess.h"
#include "helicopter/ControlPanel.h"
#include "helicopter/MissileMover.h"
#include "helicopter/QWeaponShooter.h"
#include "hub/GameControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/WeaponController.h"

using namespace engine;

namespace {
// Fifty steps make one simulated second; the step counts in the loops below rest on this.
constexpr float step = 0.02f;

using FreshProcess = engine::testing::FreshProcess;

class HeliControlsTest : public ::testing::Test {
protected:
    // Members are built in the order written and torn down in reverse, so this one outlasts the
    // world, and the hub can be created from a world that already exists.
    FreshProcess fresh;
    World world;
    GameControl& hub = world.createObject("GameControl").addComponent<GameControl>();
};

using Codes = std::vector<PressedKeyCode>;
}  // namespace

TEST_F(HeliControlsTest, ThePanelReportsHeldKeysInTheSimpleModeAndAHeldButtonOverAll) {
    ControlPanel& panel = world.createObject("HeliPanel").addComponent<ControlPanel>();
    std::vector<Codes> reported;
    panel.KeyPressed.addListener([&](Codes codes) { reported.push_back(codes); });
    struct Case {
        std::string what;
        ControlMode mode;
        std::vector<std::string> keys;
        int button;  // ControlPanel::Up pressed (1) or not
        // Compared as an ordered list. Keys set as E, Q, C come back as speed down, turn left,
        // turn right, so the order is the panel's own and not that of the presses.
        Codes codes;
    } cases[] = {
        {"nothing held", ControlMode::simple, {}, 0, {}},
        {"Space and W",
         ControlMode::simple,
         {"Space", "W"},
         0,
         {PressedKeyCode::SpeedUpPressed, PressedKeyCode::ForwardPressed}},
        {"Q, E, C",
         ControlMode::simple,
         {"E", "Q", "C"},
         0,
         {PressedKeyCode::SpeedDownPressed, PressedKeyCode::TurnLeftPressed, PressedKeyCode::TurnRightPressed}},
        {"keys in the touch mode", ControlMode::touch, {"W", "A"}, 0, {}},
        {"a button over the keys", ControlMode::simple, {"W", "A"}, 1, {PressedKeyCode::SpeedUpPressed}},
        {"a button in the touch mode", ControlMode::touch, {}, 1, {PressedKeyCode::SpeedUpPressed}},
    };
    for (const Case& c : cases) {
        hub.controlMode = c.mode;
        for (const std::string& key : c.keys) Input::setKey(key, true);
        panel.Up(c.button);
        // Leaves just the reports of the coming step to be counted. Exactly one is expected even
        // with nothing held, when it carries an empty list.
        reported.clear();
        world.step(step);
        ASSERT_EQ(reported.size(), 1u) << c.what;
        EXPECT_EQ(reported.front(), c.codes) << c.what;
        // Key state lives in Input and not in the panel, so a key left down here would count as
        // held in the next case.
        for (const std::string& key : c.keys) Input::setKey(key, false);
        panel.Up(0);
        EXPECT_EQ(panel.Buttons, buttons::none) << c.what;
    }
}

TEST_F(HeliControlsTest, TheMusicKeySwitchesTheMusicOnOnlyBelowFullVolume) {
    ControlPanel& panel = world.createObject("HeliPanel").addComponent<ControlPanel>();
    AudioSource& music = world.createObject("Music").addComponent<AudioSource>();
    music.clip = AudioClip{"song", 30};
    // Anything below 1 will do: the first step raises it to 1 and starts the clip, and from then
    // on the volume is full.
    music.volume = 0.4f;
    panel.MusicSound = &music;
    Input::setKey("M", true);
    world.step(step);
    EXPECT_EQ(music.volume, 1);
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    world.step(step);
    EXPECT_FALSE(music.isPlaying()) << "a second press does nothing";
}

TEST_F(HeliControlsTest, EachPressOfTheFireControlFiresOneShot) {
    GameObject& shot = world.createObject("Shot");
    WeaponController& weapon = world.createObject("Gun").addComponent<WeaponController>();
    weapon.projectile = &shot;
    QWeaponShooter& fire = world.createObject("FireButton").addComponent<QWeaponShooter>();
    fire.weapon = &weapon;
    world.step(step);
    auto shots = [&] { return int(world.findObjectsOfType<Projectile>().size()); };
    struct Case {
        std::string what;
        float heldFor;
        int presses;
        int fired;
    } cases[] = {{"held for 2 s", 2, 1, 1}, {"two presses 0.1 s apart", 0.05f, 2, 2}};
    for (const Case& c : cases) {
        // Shots left over from the case before would add to this case's count.
        for (Projectile* p : world.findObjectsOfType<Projectile>()) world.destroy(p->gameObject());
        world.step(step);
        for (int n = 0; n < c.presses; ++n) {
            fire.OnPointerDown();
            // With 0.05 s held, t runs through 0, 0.02 and 0.04: three steps with the button down,
            // then one step with it up. The 2 s hold takes about a hundred steps and must still
            // give a single shot.
            for (float t = 0; t < c.heldFor; t += step) world.step(step);
            fire.OnPointerUp();
            world.step(step);
        }
        EXPECT_EQ(shots(), c.fired) << c.what;
        // A second of idling keeps the last shot of one case well apart from the first press of
        // the next.
        for (int n = 0; n < 50; ++n) world.step(step);
    }
}

TEST_F(HeliControlsTest, AMissileFliesForwardAndGoesAtItsFirstCollisionOrAfterItsLifetime) {
    GameObject& wall = world.createObject("Wall");
    // The wall is 1 deep, so its near face is at z = 19.5. At 80 a second a missile covers 1.6 a
    // step and gets there after about 12 steps, well inside the 21 run before the check.
    wall.transform().setPosition({0, 0, 20});
    wall.addComponent<BoxCollider>().setSize({10, 10, 1});
    // Builds a missile at the origin facing the given way, without gravity so that its path stays
    // straight. It returns a Handle, which turns false once the object is destroyed; a plain
    // reference could not be tested after that.
    auto missile = [&](Vec3 forward) {
        GameObject& m = world.createObject("Missile");
        m.transform().setPosition({0, 0, 0});
        m.transform().setRotation(lookRotation(forward));
        Rigidbody& body = m.addComponent<Rigidbody>();
        body.useGravity = false;
        m.addComponent<SphereCollider>();
        m.addComponent<MissileMover>().Lifetime = 1;
        return Handle<GameObject>(&m);
    };
    Handle<GameObject> hitting = missile({0, 0, 1});
    Handle<GameObject> missing = missile({1, 0, 0});
    world.step(step);
    EXPECT_NEAR(missing->getComponent<Rigidbody>()->velocity.x, 80, 1e-3f);
    // Now 21 steps or 0.42 s have passed, less than the Lifetime of 1, so only the wall can
    // account for the missile that is gone.
    for (int n = 0; n < 20; ++n) world.step(step);
    EXPECT_FALSE(hitting) << "gone at the wall";
    EXPECT_TRUE(missing);
    // Brings the total to 61 steps or 1.22 s, past the Lifetime of the missile that met nothing.
    for (int n = 0; n < 40; ++n) world.step(step);
    EXPECT_FALSE(missing) << "gone after its lifetime";
}
