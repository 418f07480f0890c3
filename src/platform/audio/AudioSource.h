#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

// Plays clips on its object. There is no sound device: a source knows what it plays from the engine's real-time
// clock (sounds do not slow down with the game-time scale) and the clip lengths, and every sound it starts is
// written to the SoundLog. A source plays only while it is enabled on an active object: asking one that is not
// plays nothing, and disabling one (or deactivating its object) stops it.
//
// The source's own clip is one voice: play() starts it again from the beginning, playDelayed() after a delay
// of real time, and with `loop` it plays until stopped. One-shots play beside it and beside each other, each
// to its end. stop() ends every sound of the source and any delayed start; pause() holds them all where they are
// until unPause(). A muted source goes on playing, silently.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // plays its clip each time it is enabled

    AudioSource() = default;
    explicit AudioSource(AudioClip c) : clip(std::move(c)) {}

    void play();
    void playDelayed(float seconds);
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void stop();
    void pause();
    void unPause();

    // The own clip or a one-shot is sounding (muted or not). False while paused and during a delay.
    bool isPlaying() const;
    // Seconds into the own clip (within the clip on a loop); 0 when it does not play.
    float time() const;
    bool isPaused() const { return playback_.paused; }

    void onEnable();
    void onDisable();

    // Starts the delayed own clip when its moment has come; true while it still waits. Called by the AudioSystem.
    bool startIfDue();

private:
    struct Voice {
        float length = 0;
        double start = 0;     // real time at which the voice was (or will be) at 0
        double position = 0;  // while paused: seconds into the clip (negative: still to wait)
        bool sounding(double now, bool looping) const { return now >= start && (looping || now < start + length); }
    };
    // What the source is playing; a copy of the source plays nothing.
    struct Playback {
        bool mainActive = false;   // the own clip plays or waits for its delayed start
        bool mainWaiting = false;  // the delayed start has not come yet
        bool paused = false;
        Voice main;
        std::vector<Voice> shots;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };
    double now() const;
    void dropFinishedShots();

    Playback playback_;
};

}  // namespace engine
