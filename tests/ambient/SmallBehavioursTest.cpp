/*
 * Runs five small scene behaviours through real World frames and checks what each leaves behind: a
 * rotation, a camera pose, a disabled renderer, a label or log entries. Most tests build their one
 * scene through the fixture's start, then step the world by hand and read the result. The engine's
 * statics are shared by the whole process, so the fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ambient/FPSDisplayScript.h"
#include "ambient/Rotator.h"
#include "ambient/Waypoint.h"
#include "ambient/miniMao.h"
#include "ambient/test.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Screen.h"

using namespace engine;

namespace {

class SmallBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { Registration::resetStatics(); }
    void TearDown() override { Registration::resetStatics(); }

    // Loads a scene built by make and returns the object that make hands back. The registered
    // builder refers to make, which lives until start returns, so a test must not load scene 0
    // again afterwards.
    GameObject& start(std::function<GameObject&(World&)> make) {
        world.registerScene(SceneInfo{0, "small", [&](World& w) { made = &make(w); }});
        world.loadSceneNow(0);
        return *made;
    }

    World world;
    Handle<GameObject> made;
};

// Brings an angle into 0 to 360. fmod keeps the sign, hence the added turn: -350 gives 10, and so
// does 370.
float wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

TEST_F(SmallBehavioursTest, RotatorTurnsByTheCurveEachFrameAndDropsPitchAndRoll) {
    struct Case {
        Curve curve;
        float speed;
        float yawAfterThreeFrames;
    };
    // The first case adds 2 * 1.5 = 3 degrees in each of three frames, 10 to 19. The linear curve
    // rises from 0 to 60 over one second, so at 1/60, 2/60 and 3/60 seconds it reads 1, 2 and 3,
    // taking the yaw to 16.
    const Case cases[] = {
        {Curve::constant(2), 1.5f, 10 + 3 * 3.f},         // per frame, not per second
        {Curve::constant(0), 7, 10},                      // yaw kept, pitch and roll cleared all the same
        {Curve::linear(0, 0, 1, 60), 1, 10 + 1 + 2 + 3},  // read at the game time since it began
    };
    // Each case gets its own world and fresh statics, since the curve is read at a time that must
    // start from zero.
    for (const Case& c : cases) {
        Registration::resetStatics();
        World w;
        GameObject* object = nullptr;
        w.registerScene(SceneInfo{0, "spin", [&](World& ww) {
                                      object = &ww.createObject("Sign");
                                      object->transform().setEulerAngles({20, 10, 30});
                                      auto& rotator = object->addComponent<Rotator>();
                                      rotator.curve = c.curve;
                                      rotator.speed = c.speed;
                                  }});
        w.loadSceneNow(0);
        for (int i = 0; i < 3; ++i) w.step(1.f / 60);
        Vec3 euler = object->transform().eulerAngles();
        EXPECT_NEAR(wrapped(euler.y), c.yawAfterThreeFrames, 1e-3f);
        EXPECT_NEAR(std::abs(euler.x), 0, 1e-3f);
        EXPECT_NEAR(std::abs(euler.z), 0, 1e-3f);
    }
}

TEST_F(SmallBehavioursTest, TheMinimapCameraFollowsItsTargetFromItsOwnHeightLookingDown) {
    GameObject& camera = start([](World& w) -> GameObject& {
        GameObject& player = w.createObject("Player");
        player.transform().setPosition({30, 12, -40});
        player.transform().setEulerAngles({0, 75, 0});
        GameObject& cam = w.createObject("MinimapCamera");
        // A height unlike the player's 12 shows that x and z are followed while y is kept.
        cam.transform().setPosition({0, 80, 0});
        cam.addComponent<miniMao>().target = &player;
        return cam;
    });
    world.step(1.f / 60);
    Vec3 at = camera.transform().position();
    EXPECT_FLOAT_EQ(at.x, 30);
    EXPECT_FLOAT_EQ(at.y, 80);
    EXPECT_FLOAT_EQ(at.z, -40);
    // Local z is forward, so looking straight down turns it to -y.
    Vec3 down = camera.transform().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(down.y, -1, 1e-4f);
    // The camera's up is the top of the map: it must point where the player faces, so the map
    // turns with the player's yaw of 75 degrees.
    Vec3 up = camera.transform().rotation() * Vec3{0, 1, 0};
    Vec3 facing = world.find("Player")->transform().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(up.x, facing.x, 1e-4f);
    EXPECT_NEAR(up.z, facing.z, 1e-4f);
}

TEST_F(SmallBehavioursTest, AWaypointHidesItsMarkerInPlay) {
    GameObject& marker = start([](World& w) -> GameObject& {
        GameObject& m = w.createObject("Waypoint");
        m.addComponent<Renderer>();
        m.addComponent<Waypoint>();
        return m;
    });
    world.step(1.f / 60);
    EXPECT_FALSE(marker.getComponent<Renderer>()->enabled());
}

TEST_F(SmallBehavioursTest, TheFrameRateLabelAveragesTheRealFrameTime) {
    Screen::setSize(1920, 1080);
    start([](World& w) -> GameObject& {
        GameObject& fps = w.createObject("FPS");
        fps.addComponent<FPSDisplayScript>();
        return fps;
    });
    // Half speed tells real time from game time: the label must go by 20 ms a frame and not by 10.
    world.setTimeScale(0.5f);
    world.step(0.02f);
    // The first frame moves the average a tenth of the way from 0 to 20 ms, giving 2.0 ms and 1000
    // / 2 = 500 fps.
    const GuiLabel& first = Gui::labels().at(0);
    EXPECT_EQ(first.text, "2.0 ms (500 fps)");  // the average starts from 0
    EXPECT_EQ(first.rect.height, 21);
    EXPECT_EQ(first.style.fontSize, 54);
    EXPECT_EQ(first.style.color, (Vec4{0, 0, 0.5f, 1}));
    // After this many frames what is left of the start at 0 is far below the one decimal shown.
    for (int i = 0; i < 200; ++i) world.step(0.02f);
    EXPECT_EQ(Gui::labels().at(0).text, "20.0 ms (50 fps)");
    // A frame time of zero must give a readable text for the infinite rate.
    EXPECT_EQ(FPSDisplayScript::labelText(0), "0.0 ms (Infinity fps)");
}

TEST_F(SmallBehavioursTest, TheFireTestLogsWhileTheButtonIsHeld) {
    start([](World& w) -> GameObject& {
        GameObject& t = w.createObject("Test");
        t.addComponent<test>();
        return t;
    });
    // One frame before the press and one after the release must log nothing, so the two held
    // frames alone make the count. Logging on the press alone would give 1.
    world.step(1.f / 60);
    Input::setButton("Fire1", true);
    world.step(1.f / 60);
    world.step(1.f / 60);
    Input::setButton("Fire1", false);
    world.step(1.f / 60);
    int fired = 0;
    for (const LogEntry& entry : Log::entries()) fired += entry.text == "fired";
    EXPECT_EQ(fired, 2);
}

}  // namespace
