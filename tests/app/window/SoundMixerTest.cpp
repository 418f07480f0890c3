/*
 * Checks the game's sound output at two levels. One test plays a scripted session through the
 * whole window and reads back the samples that SDL wrote to disk; the fixture tests drive a mixer
 * directly, stepping a world of audio sources and asking which volume each clip got. SDL picks its
 * audio driver from environment variables when audio is opened, so the variables have to be set
 * before a window or mixer exists, and they are put back afterwards because the whole test process
 * shares them.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "../../platform/TempDirectory.h"
#include "app/GameRegistration.h"
#include "app/window/GameWindow.h"
#include "app/window/SoundMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace citygame {
namespace {

// SDL's file-writing audio driver for one test: what is heard goes to a file of raw 16-bit samples.
class DiskAudio {
public:
    // Create this before anything opens SDL audio: a driver that is already open does not notice
    // later changes to the environment.
    explicit DiskAudio(const std::filesystem::path& file) : file_(file) {
        save("SDL_AUDIODRIVER", "disk");
        save("SDL_DISKAUDIOFILE", file.string().c_str());
    }
    ~DiskAudio() {
        // A variable that was unset before is removed again, not left as an empty string.
        for (auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    // The loudest sample written, 0 for silence or no file.
    int loudest() const {
        // A file that cannot be opened fails the first read, so the loop is skipped and the peak
        // stays 0.
        std::ifstream in(file_, std::ios::binary);
        int peak = 0;
        std::int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) peak = std::max(peak, std::abs(int(sample)));
        return peak;
    }

private:
    void save(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer that getenv returned.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value, 1);
    }
    std::filesystem::path file_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SoundMixer, AShortSessionMixesTheMusicTheEffectsTheRadioTheSirenAndADoorIntoTheOutput) {
    engine::testing::TempDirectory dir;
    DiskAudio audio(dir.path() / "heard.raw");
    const std::filesystem::path script = dir.path() / "session.scenario";
    std::ofstream(script) << "start 2\n"
                             "frames 12\n"
                             "call /SoundManger SoundManger.play events\n"
                             "call /CarRadio CarRadio.Mute\n"
                             "call /CarRadio CarRadio.Mute\n"
                             "set /CarRadio/Siren AudioSource.clip police_siren\n"
                             "call /CarRadio/Siren AudioSource.play\n"
                             "call /PoliceCar/DoorOpen AudioSource.play\n"
                             "frames 24\n";
    WindowOptions options;
    // The script asks for 12 + 24 = 36 frames, so a limit of 40 lets it run to its end.
    options.frames = 40;
    options.script = script;
    options.dataDirectory = dir.path() / "save";
    std::ostringstream out, err;
    ASSERT_EQ(GameWindow::play(options, out, err), 0) << err.str();
    // The expected line lists the clip names in alphabetical order, each of them once.
    EXPECT_NE(err.str().find("sounds heard: city_theme door_open event_chime event_whoosh police_siren radio_switch\n"),
              std::string::npos)
        << err.str();
    EXPECT_GT(audio.loudest(), 1000) << "the output file holds sound";
}

TEST(SoundMixer, AnOffscreenRunWithoutAnAudioDriverStaysSilent) {
    // The variable is cleared for this one call and restored below, so a driver chosen for the
    // whole test run still holds for later tests.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::unsetenv("SDL_AUDIODRIVER");
    std::ostringstream err;
    EXPECT_EQ(SoundMixer::forWindow(true, gameDataDirectory() / "sounds", err), nullptr);
    // No mixer and no message: running silent offscreen is an expected outcome here, not a problem
    // to report.
    EXPECT_EQ(err.str(), "");
    if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
}

class SoundMixerWorld : public ::testing::Test {
protected:
    // Member order matters: audio is declared before mixer, so the disk driver is selected before
    // the mixer opens. Destruction runs in reverse, so the mixer goes first, while the environment
    // and the directory are still in place.
    SoundMixerWorld() : audio(dir.path() / "heard.raw") {
        engine::Registration::describeAll();
        std::string problem;
        mixer = SoundMixer::open(gameDataDirectory() / "sounds", problem);
        EXPECT_TRUE(mixer) << problem;
    }
    engine::AudioSource& source(const char* name, const char* clip, engine::Vec3 at, bool onABody) {
        engine::GameObject& object = world.createObject(name);
        object.transform().setPosition(at);
        // The collider is what makes the mixer treat a source as a thing in the world, whose
        // volume falls with distance; without it, position has no effect.
        if (onABody) object.addComponent<engine::BoxCollider>();
        engine::AudioSource& s = object.addComponent<engine::AudioSource>(engine::AudioClip{clip, 1});
        return s;
    }
    void frame() {
        // The world steps first, so the mixer sees the sources as they stand after this frame. The
        // listener stays at the origin, which makes a source's distance the length of its
        // position.
        world.step(1.f / 60);
        mixer->update(engine::Vec3{0});
    }

    engine::testing::TempDirectory dir;
    DiskAudio audio;
    engine::World world;
    std::unique_ptr<SoundMixer> mixer;
};

TEST_F(SoundMixerWorld, SoundsOfThingsInTheWorldAreLouderWhenNearWhileTheRadioPlaysAtItsOwnVolume) {
    ASSERT_TRUE(mixer);
    struct Case {
        const char* clip;
        engine::Vec3 at;
        bool inTheWorld;
        int volume;
    };
    // 128 is full volume. The door at (3, 0, 4) is 5 m away and keeps all of it; the dog at 40 m
    // gets 128 * 10 / 40 = 32.
    const Case cases[] = {
        {"door_open", {3, 0, 4}, true, 128},        // within 10 m: full
        {"dog_bark", {0, 0, 40}, true, 32},         // 10/40 of full
        {"deer_call", {0, 0, 200}, true, 0},        // beyond 150 m: silent
        {"police_siren", {0, 0, 200}, false, 128},  // the siren is not a thing in the world
    };
    for (const Case& c : cases) source(c.clip, c.clip, c.at, c.inTheWorld).play();
    frame();
    for (const Case& c : cases) EXPECT_EQ(mixer->volumeOf(c.clip), c.volume) << c.clip;
}

TEST_F(SoundMixerWorld, TheSourcesVolumeMuteAndStopAreFollowedEveryFrame) {
    ASSERT_TRUE(mixer);
    engine::AudioSource& radio = source("Radio", "song_downtown", {0, 0, 0}, false);
    radio.loop = true;
    radio.play();
    frame();
    EXPECT_EQ(mixer->volumeOf("song_downtown"), 128);
    // The sound is already playing; the next update brings it to 128 * 0.5 = 64 without a new
    // play().
    radio.volume = 0.5f;
    frame();
    EXPECT_EQ(mixer->volumeOf("song_downtown"), 64);
    // Muting gives volume 0 while the clip still counts as playing; after stop() the answer is -1,
    // meaning that no such sound is playing.
    radio.mute = true;
    frame();
    EXPECT_EQ(mixer->volumeOf("song_downtown"), 0);
    radio.stop();
    frame();
    EXPECT_EQ(mixer->volumeOf("song_downtown"), -1) << "a stopped source ends its sound";
}

TEST_F(SoundMixerWorld, AMissingClipFileIsToldOnceAndStaysSilent) {
    ASSERT_TRUE(mixer);
    engine::AudioSource& horn = source("Horn", "no_such_clip", {0, 0, 0}, false);
    horn.play();
    frame();
    const std::vector<std::string> problems = mixer->takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the sound \"no_such_clip\" stays silent: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("no_such_clip.wav could not be read"), std::string::npos) << problems[0];
    EXPECT_EQ(mixer->volumeOf("no_such_clip"), -1);
    // The first message has already been taken, so an empty list after this second play shows that
    // the failure is not reported again.
    horn.play();
    frame();
    EXPECT_TRUE(mixer->takeProblems().empty());
}

}  // namespace
}  // namespace citygame
#endif
