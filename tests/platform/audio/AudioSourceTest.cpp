/*
 * Plays clips on a source and checks them in two ways: the source tells whether and how far it is
 * playing, and the sound log tells which sounds were started, when and where. Time moves in frames
 * of 0.02 s of real time, so each wait is chosen to fall just before or after the end of a clip.
 * The log is static and outlives the world, so the fixture clears it for each test. A kind noted
 * with SoundLog::record is attached to the next matching sound in the same frame.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

std::vector<std::string> clipsLogged() {
    std::vector<std::string> out;
    for (const auto& e : SoundLog::entries()) {
        const std::string kind(e.kind), clip(e.clip);
        // Sounds with a kind appear as "kind:clip", the others by clip alone.
        out.push_back(kind.empty() ? clip : kind + ":" + clip);
    }
    return out;
}

struct AudioTest : ::testing::Test {
    World world;
    GameObject& car = world.createObject("Car");
    AudioSource& source = car.addComponent<AudioSource>(AudioClip{"engine", 2.f});
    // The body runs after the members are built, so anything logged while the car is set up is
    // cleared as well.
    AudioTest() { SoundLog::clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheOwnClipAndAreAllLogged) {
    std::vector<SoundEntry> heard;
    const int listener = SoundLog::addListener([&](const SoundEntry& e) { heard.push_back(e); });
    // Makes the first sounds fall in frame 1; the second horn, 10 frames later, is in frame 11.
    frames(1);
    source.play();
    source.playOneShot({"horn", 0.5f}, 0.5f);
    frames(10);
    source.playOneShot({"horn", 0.5f});
    source.playOneShot({"door", 1.f});
    SoundLog::removeListener(listener);
    EXPECT_EQ(clipsLogged(), (std::vector<std::string>{"engine", "horn", "horn", "door"}));
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].source, "/Car");
    EXPECT_EQ(heard[0].frame, 1u);
    EXPECT_FLOAT_EQ(heard[1].volume, 0.5f);
    EXPECT_EQ(heard[2].frame, 11u);

    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);  // the one-shots did not restart the own clip
    // Ends the one-shots too: the 1 s door began only just now, yet nothing counts as playing.
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    source.playOneShot({"horn", 0.5f});
    source.playOneShot({"door", 1.f});
    // 0.8 s: the 0.5 s horn is over and the 1 s door is not. The 11 frames after it make 1.02 s.
    frames(40);
    EXPECT_TRUE(source.isPlaying());  // the door still sounds
    frames(11);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, TheOwnClipEndsUnlessItLoopsAndCountsRealTime) {
    world.setTimeScale(0);  // a paused game still sounds
    source.play();
    // 1.98 s of the 2 s clip; two more frames pass its end.
    frames(99);
    EXPECT_TRUE(source.isPlaying());
    frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.f);

    source.loop = true;
    source.play();
    frames(130);
    EXPECT_TRUE(source.isPlaying());
    // 130 frames are 2.6 s, which is 0.6 s into the second round of the 2 s clip.
    EXPECT_NEAR(source.time(), 0.6f, 1e-3f);
}

TEST_F(AudioTest, ADelayedStartIsLoggedInTheFrameItsMomentComesAndStopCancelsIt) {
    // 0.09 s lies between frame 4 at 0.08 s and frame 5 at 0.1 s, so the sound starts in frame 5.
    source.playDelayed(0.09f);
    frames(4);
    EXPECT_TRUE(SoundLog::entries().empty());
    EXPECT_FALSE(source.isPlaying());
    frames(1);
    ASSERT_EQ(SoundLog::entries().size(), 1u);
    EXPECT_EQ(SoundLog::entries()[0].frame, 5u);
    EXPECT_TRUE(source.isPlaying());

    source.clip = {"song", 3.f};
    source.playDelayed(1.f);
    frames(10);
    source.stop();
    // Well past the 1 s delay, so a start that was not cancelled would have been logged.
    frames(100);
    EXPECT_EQ(SoundLog::entries().size(), 1u);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PauseHoldsEverySoundWhereItIsUntilUnpaused) {
    source.play();
    source.playOneShot({"horn", 0.5f});
    frames(10);
    source.pause();
    // 2 s, enough to finish both sounds if the pause did not hold them.
    frames(100);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    frames(15);
    // 0.2 s before the pause and 15 frames after it.
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    EXPECT_EQ(SoundLog::entries().size(), 2u);  // nothing started again
}

TEST_F(AudioTest, AMutedSourcePlaysSilentlyAndAHiddenOneNotAtAll) {
    source.mute = true;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(SoundLog::entries().size(), 1u);
    EXPECT_TRUE(SoundLog::entries()[0].muted);

    car.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Calls on a hidden or disabled source are dropped, not kept for later: showing the car again
    // adds no entry.
    source.play();
    source.playOneShot({"horn", 1});
    car.setActive(true);
    source.setEnabled(false);
    source.play();
    EXPECT_EQ(SoundLog::entries().size(), 1u);

    source.playOnAwake = true;
    // Enabling counts as waking for playOnAwake and gives the second entry.
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(SoundLog::entries().size(), 2u);
}

TEST_F(AudioTest, TheLogKeepsTheLatestSoundsWithTheirTextsAndListenersHearEveryOne) {
    // A source deep in a scene, its path longer than a short text's own storage.
    GameObject& radio = world.createObject("A Radio Beneath The Dashboard");
    radio.transform().setParent(&car.transform(), false);
    AudioSource& speaker = radio.addComponent<AudioSource>();
    int heard = 0;
    const int listener = SoundLog::addListener([&](const SoundEntry&) { ++heard; });
    const std::size_t played = SoundLog::kKept + 3;
    for (std::size_t i = 0; i < played; ++i) {
        SoundLog::record("song", {i % 2 ? "a song of the highway" : "a song of downtown", 1}, speaker);
        speaker.playOneShot({i % 2 ? "a song of the highway" : "a song of downtown", 1});
    }
    SoundLog::removeListener(listener);
    EXPECT_EQ(heard, int(played));
    const auto& kept = SoundLog::entries();
    // When the log is full its older half is dropped and three more sounds follow. With room for
    // 100, for instance, 103 sounds would leave 53.
    ASSERT_EQ(kept.size(), SoundLog::kKept / 2 + 3);
    EXPECT_EQ(kept.back().clip, "a song of downtown");  // the last, an even one
    EXPECT_EQ(kept[kept.size() - 2].clip, "a song of the highway");
    // The oldest and newest kept entries must still have their texts after older ones were
    // dropped.
    for (const SoundEntry& e : {kept.front(), kept.back()}) {
        EXPECT_EQ(e.kind, "song");
        EXPECT_EQ(e.source, "/Car/A Radio Beneath The Dashboard");
    }
}

TEST_F(AudioTest, TheKindNotedBeforeASoundGoesWithItAlone) {
    SoundLog::record("MComplete", {"fanfare", 1}, source);
    // Takes the kind noted above; the same clip played again right after it has none.
    source.playOneShot({"fanfare", 1});
    source.playOneShot({"fanfare", 1});
    SoundLog::record("coin", {"ding", 1}, source);  // never played in its frame: forgotten
    frames(1);
    source.playOneShot({"ding", 1});
    EXPECT_EQ(clipsLogged(), (std::vector<std::string>{"MComplete:fanfare", "fanfare", "ding"}));
}

TEST_F(AudioTest, AClipPlayedAtAPointSoundsThereAndItsObjectGoesWhenItEnds) {
    Audio::playClipAtPoint({"crash", 0.1f}, {5, 0, 7}, 0.8f);
    ASSERT_EQ(SoundLog::entries().size(), 1u);
    const SoundEntry& e = SoundLog::entries()[0];
    EXPECT_EQ(e.source, "/One shot audio");
    EXPECT_EQ(e.position, Vec3(5, 0, 7));
    EXPECT_FLOAT_EQ(e.volume, 0.8f);
    // 0.08 s of a 0.1 s clip; after two more frames the clip is over and the object made for it is
    // gone.
    frames(4);
    EXPECT_NE(world.find("One shot audio"), nullptr);
    frames(2);
    EXPECT_EQ(world.find("One shot audio"), nullptr);
}

TEST_F(AudioTest, ACopiedSourceKeepsItsSettingsButPlaysNothing) {
    source.loop = true;
    source.play();
    GameObject& copy = world.instantiate(car);
    const AudioSource* copied = copy.getComponent<AudioSource>();
    EXPECT_TRUE(copied->loop);
    EXPECT_EQ(copied->clip, source.clip);
    // Settings and clip are copied, but not the sound in progress: the original is playing at this
    // moment.
    EXPECT_FALSE(copied->isPlaying());
}

}  // namespace
}  // namespace engine
