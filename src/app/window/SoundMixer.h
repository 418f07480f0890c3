#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundLog.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

struct Mix_Chunk;

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace citygame {

// Plays the game's sounds in the window through SDL_mixer. Every sound the game starts (the SoundLog's
// entries) plays its clip, data/sounds/<clip>.wav, on a mixer channel for as long as its source plays it: a
// looping source loops it, a clip longer than its file repeats the file for the clip's length, and stopping,
// pausing, disabling or destroying the source ends or holds it. The source's volume and mute are followed every
// frame, so the game's sound switch and volume slider are heard. Sounds of objects in the world (a car's door,
// an animal, a clip played at a point) are louder the nearer they are to what the map follows; the music, the
// effects, the radio and the siren play at their own volume wherever the player is.
//
// A missing or unreadable clip file is told once and stays silent; without an audio device the window plays on
// silent. Headless runs never make one.
class SoundMixer {
public:
    // The sound of a window: offscreen runs stay silent unless SDL_AUDIODRIVER names a driver (the "disk" one
    // writes what is heard to a file). A device that cannot be opened is told on err and the window plays on.
    static std::unique_ptr<SoundMixer> forWindow(bool offscreen, std::filesystem::path soundsDirectory,
                                                 std::ostream& err);
    // Opens the audio device; empty, with `problem` set, when there is none.
    static std::unique_ptr<SoundMixer> open(std::filesystem::path soundsDirectory, std::string& problem);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Follows the world's frames from now on (at the end of each, update() with what the map follows as the
    // listener), so that a scripted wait of many frames within one window frame is heard as the game played it.
    // Called every window frame; a new world (a relaunch) takes the place of the old one.
    void follow(engine::World& world);
    // Starts what began in the frame and follows what plays.
    void update(engine::Vec3 listener);
    // Is any sound of an object in the world playing (so that update needs where the listener is)?
    bool hearsThePlace() const;

    // The clips whose sound has gone out through the audio device so far, in name order.
    std::vector<std::string> mixedClips();
    // The mixer volume (0 to 128) of the channel playing the clip, -1 when none plays it.
    int volumeOf(const std::string& clip) const;
    // The problems met since the last call (a clip file missing or unreadable), one line each, each told once.
    std::vector<std::string> takeProblems();

    static constexpr int kChannels = 32;

private:
    struct Voice {
        bool busy = false;
        bool own = false;      // the source's own clip (else a one-shot beside it)
        bool placed = false;   // louder when near
        float shotVolume = 1;  // a one-shot's volume as it started
        engine::Handle<engine::AudioSource> source;
        std::string clip;
    };

    explicit SoundMixer(std::filesystem::path soundsDirectory);
    void start(const engine::SoundEntry& entry);
    void follow(int channel, Voice& voice, engine::Vec3 listener);
    void release(int channel, Voice& voice);
    void noteMixed(int channel, const Voice& voice);
    Mix_Chunk* chunk(const std::string& clip);
    float seconds(const Mix_Chunk& chunk) const;

    std::filesystem::path directory_;
    engine::World* world_ = nullptr;
    int frameHook_ = 0;
    int listener_ = 0;
    int frequency_ = 0, outputChannels_ = 0, bytesPerSample_ = 2;
    std::vector<engine::SoundEntry> pending_;
    std::array<Voice, kChannels> voices_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: the file could not be read
    std::set<std::string> mixed_;
    std::vector<std::string> problems_;
};

}  // namespace citygame
