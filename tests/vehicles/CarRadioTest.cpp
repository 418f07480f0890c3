/*
 * Checks when the car radio starts songs and the siren, and when it stays silent. Each test calls
 * the radio directly, advances the world by a set time and counts the starts recorded in the
 * static SoundLog. A start request sounds a click at once where a song is picked, while the song
 * or siren follows after a delay. The playmusic flag ties the tests together: a request uses it
 * up, and further ones do nothing until it is set again.
 */
#include <gtest/gtest.h>

#include "../FreshProcess.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "vehicles/CarRadio.h"

using namespace engine;

namespace {

class CarRadioTest : public ::testing::Test {
protected:
    CarRadioTest() {
        // The log is shared between tests, so entries from an earlier one would be counted here.
        SoundLog::clear();
        radio.carAudio = &world.createObject("Radio").addComponent<AudioSource>();
        radio.SpecialCarAudio = &world.createObject("Siren").addComponent<AudioSource>();
        radio.switchSound = AudioClip{"click", 0.2f};
        radio.songs = {AudioClip{"song0", 100}, AudioClip{"song1", 100}, AudioClip{"song2", 100}};
        radio.SpecialCarAudio->clip = AudioClip{"siren", 2};
        radio.SpecialCarAudio->loop = true;
        step();
    }
    ~CarRadioTest() override { Registration::resetStatics(); }

    void step() { world.step(dt); }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it, 2.9 seconds could come out just
        // below 174 frames in float and be cut to 173.
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) step();
    }
    // Counts how often a clip was started, which is not the same as whether it is playing now.
    int started(const std::string& clip) const {
        int n = 0;
        for (const SoundEntry& e : SoundLog::entries()) n += e.clip == clip;
        return n;
    }

    using FreshProcess = engine::testing::FreshProcess;
    static constexpr float dt = 1.f / 60;
    FreshProcess fresh;
    World world;
    CarRadio& radio = world.createObject("CarRadio").addComponent<CarRadio>();
};

TEST_F(CarRadioTest, TheFirstRadioCreatedIsTheOneOfTheScene) {
    CarRadio& second = world.createObject("Second").addComponent<CarRadio>();
    step();
    EXPECT_EQ(CarRadio::instance.get(), &radio);
    EXPECT_NE(CarRadio::instance.get(), &second);
}

TEST_F(CarRadioTest, ARideStartsARandomSongThreeSecondsAfterTheClickOnceUntilRearmed) {
    radio.playRadio();
    EXPECT_FALSE(radio.playmusic);
    EXPECT_EQ(started("click"), 1);
    // The pick is random, so the name is read back from the radio after the call and not fixed in
    // advance.
    const std::string song = radio.songs[std::size_t(radio._currentSong)].name;
    EXPECT_EQ(radio.carAudio->clip.name, song);
    run(2.9f);
    EXPECT_EQ(started(song), 0);
    // 174 frames so far and 12 more make 186, or 3.1 seconds, so the 3-second delay ends within
    // this run.
    run(0.2f);
    EXPECT_EQ(started(song), 1);

    radio.playRadio();
    EXPECT_EQ(started("click"), 1) << "a disarmed radio starts nothing";
}

TEST_F(CarRadioTest, TheSirenStartsThreeSecondsAfterTheRequestNotInTheNextFrame) {
    radio.otherCarSounds();
    EXPECT_FALSE(radio.playmusic);
    step();
    EXPECT_FALSE(radio.SpecialCarAudio->isPlaying());
    run(2.8f);
    EXPECT_EQ(started("siren"), 0);
    // 1 + 168 + 12 frames make 181, about 3.02 seconds, just past the delay.
    run(0.2f);
    EXPECT_EQ(started("siren"), 1);
    EXPECT_TRUE(radio.SpecialCarAudio->isPlaying());

    radio.playmusic = false;
    radio.SpecialCarAudio->stop();
    radio.otherCarSounds();
    run(3.1f);
    EXPECT_EQ(started("siren"), 1) << "a disarmed radio starts no siren";
}

TEST_F(CarRadioTest, SwitchedOffTheSongsStopEveryFrameButTheSirenPlaysOn) {
    radio.carAudio->clip = radio.songs[0];
    radio.carAudio->play();
    radio.SpecialCarAudio->play();
    radio.RadioOn = false;
    step();
    EXPECT_FALSE(radio.carAudio->isPlaying());
    // Started a second time to show that being switched off acts in each frame and not just once
    // at the change.
    radio.carAudio->play();
    step();
    EXPECT_FALSE(radio.carAudio->isPlaying());
    EXPECT_TRUE(radio.SpecialCarAudio->isPlaying());
}

TEST_F(CarRadioTest, MuteFlipsTheRadioPicksASongWhenSwitchedOnAndAlwaysRearms) {
    // Disarmed first, so that Mute arming it again can be seen.
    radio.playmusic = false;
    radio.Mute();
    EXPECT_FALSE(radio.RadioOn);
    EXPECT_TRUE(radio.playmusic);
    EXPECT_EQ(started("click"), 0);

    radio.Mute();
    EXPECT_TRUE(radio.RadioOn);
    EXPECT_EQ(started("click"), 1) << "switched on, the radio picks a song at once";
    EXPECT_TRUE(radio.playmusic) << "and is armed again for the next start request";
}

TEST_F(CarRadioTest, NextAndPreviousSongFollowTheListAndWrapOnlyForward) {
    struct Case {
        const char* name;
        int from;
        bool next;
        int to;
        const char* plays;  // nullptr: nothing new plays
    };
    const Case cases[] = {
        {"next from the first", 0, true, 1, "song1"},
        {"next from the last wraps silently", 2, true, 0, nullptr},
        {"previous from the second", 1, false, 0, "song0"},
        {"previous from the first does nothing", 0, false, 0, nullptr},
        {"previous below the first does nothing", -1, false, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one radio, so sound and log are cleared before each. Each case also runs
        // for 2.1 seconds, past the 2-second delay, so no pending song reaches the next one.
        radio.carAudio->stop();
        SoundLog::clear();
        radio._currentSong = c.from;
        if (c.next) radio.NextSong();
        else radio.PrevSong();
        // From 2, the last of three songs, next goes to 0 without a sound, while previous at 0 or
        // below leaves the index alone.
        EXPECT_EQ(radio._currentSong, c.to);
        run(1.9f);
        EXPECT_EQ(SoundLog::entries().size(), c.plays ? 1u : 0u) << "only the click within 2 seconds";
        run(0.2f);
        if (c.plays) {
            EXPECT_EQ(started("click"), 1);
            EXPECT_EQ(started(c.plays), 1);
        } else {
            EXPECT_TRUE(SoundLog::entries().empty());
        }
    }
}

TEST_F(CarRadioTest, AfterWrappingTheNextSongIsTheSecond) {
    radio._currentSong = 2;
    radio.NextSong();
    // The first call wraps from 2 to 0 and starts nothing; this one moves on from 0 to 1 and picks
    // that song as usual.
    radio.NextSong();
    EXPECT_EQ(radio._currentSong, 1);
    EXPECT_EQ(radio.carAudio->clip.name, "song1");
}

}  // namespace
