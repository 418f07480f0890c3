/*
 * Drives a Timer in a tiny scene and checks its label, its colour, the moment it stops and the
 * bomb-mode warning. StartTimer sets the time and each world step takes its length off, so a step
 * of 0 refreshes the display without moving the clock. Bomb mode comes from the stored settings,
 * which the tests write before starting the timer.
 */
#include <gtest/gtest.h>

#include "hub/SettingsKeys.h"
#include "missions/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

const Vec4 red{1, 0, 0, 1};

// A countdown label with its bomb-mode warning (a looping sound that plays while shown) and run-out sign.
class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        freshProcess();
        world.registerScene(SceneInfo{0, "timer", [](World& w) {
                                          GameObject& hud = w.createObject("HUD");
                                          Timer& timer = hud.addComponent<Timer>();
                                          timer.timerText = w.createObject("Label").addComponent<Text>();
                                          GameObject& warning = w.createObject("Warning");
                                          AudioSource& beep = warning.addComponent<AudioSource>(AudioClip("beep", 1));
                                          beep.loop = beep.playOnAwake = true;
                                          warning.setActive(false);
                                          timer.warning = warning;
                                          timer.runout = w.createObject("Runout");
                                          timer.runout->setActive(false);
                                      }});
        world.loadSceneNow(0);
        world.step(0.f);
    }
    ~TimerTest() override { freshProcess(); }

    static void freshProcess() { Registration::resetStatics(); }

    Timer& timer() { return *world.findObjectOfType<Timer>(); }
    Text& label() { return *timer().timerText; }
    GameObject& warning() { return *timer().warning; }

    World world;
};

TEST_F(TimerTest, ShowsMinutesAndSecondsWithTwoDigitsAndTurnsRedUnderTenSeconds) {
    struct Case {
        float from;
        const char* text;
        bool red;
    };
    // Fractions are dropped: 59.9 reads 00:59, and 754.5 is 12 minutes and 34.5 seconds. The red
    // limit is strict, so 10 keeps its colour and 9.99 does not.
    const Case cases[] = {
        {75, "01:15", false},   {60, "01:00", false},  {59.9f, "00:59", false},  {10, "00:10", false},
        {9.99f, "00:09", true}, {0.4f, "00:00", true}, {754.5f, "12:34", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Back to white each time, so that red left by the 0.4 case cannot be mistaken for the
        // result of the next one.
        label().color = Vec4(1, 1, 1, 1);
        timer().StartTimer(c.from);
        world.step(0.f);
        EXPECT_EQ(label().text, c.text);
        EXPECT_EQ(label().color == red, c.red);
        EXPECT_FALSE(timer().stop);
    }
}

TEST_F(TimerTest, CountsGameTimeDownAndStopsAtZeroOnceBelowIt) {
    EXPECT_TRUE(timer().stop);
    // A timer that was never started ignores the passing second: its 300 stay and the label stays
    // empty.
    world.step(1.f);
    EXPECT_EQ(timer().timeLeft, 300.f);
    EXPECT_EQ(label().text, "");

    timer().StartTimer(1);
    for (int frame = 0; frame < 4; ++frame) world.step(0.25f);
    EXPECT_EQ(label().text, "00:00");
    EXPECT_FALSE(timer().stop);  // exactly 0 is not yet below it

    world.step(0.25f);
    EXPECT_EQ(label().text, "00:00");
    EXPECT_TRUE(timer().stop);
    // The timer stopped at -0.25. Another frame must not take it to -0.5.
    world.step(0.25f);
    EXPECT_FLOAT_EQ(timer().timeLeft, -0.25f);
    EXPECT_FALSE(warning().activeSelf());
}

TEST_F(TimerTest, BombModeShowsTheWarningInTheLastTwentySecondsAndPausesItsSoundAtTheEnd) {
    Settings::setInt(SettingsKeys::bombMode, 1);
    // Starts just above the limit of 20, so the warning is still hidden in the first frame.
    timer().StartTimer(20.5f);
    world.step(0.f);
    EXPECT_FALSE(warning().activeSelf());
    EXPECT_FALSE(timer().runout->activeSelf());

    for (int frame = 0; frame < 3; ++frame) world.step(0.25f);  // 19.75 left
    EXPECT_EQ(label().text, "00:19");
    EXPECT_TRUE(warning().activeSelf());
    EXPECT_TRUE(timer().runout->activeSelf());
    AudioSource& beep = *warning().getComponent<AudioSource>();
    EXPECT_TRUE(beep.isPlaying());

    // Skips the wait by setting the time directly. The next frame goes to about -0.15, which stops
    // the timer and pauses the sound.
    timer().timeLeft = 0.1f;
    world.step(0.25f);
    EXPECT_TRUE(timer().stop);
    EXPECT_TRUE(beep.isPaused());
}

TEST_F(TimerTest, WithoutBombModeTheWarningStaysHidden) {
    // Only a stored 1 turns bomb mode on, so 2 is tried as well as 0. Five seconds is well inside
    // the range where the warning would otherwise show.
    for (int stored : {0, 2}) {
        SCOPED_TRACE(stored);
        Settings::setInt(SettingsKeys::bombMode, stored);
        timer().StartTimer(5);
        world.step(0.f);
        EXPECT_FALSE(warning().activeSelf());
        EXPECT_FALSE(timer().runout->activeSelf());
    }
}

}  // namespace
