/*
 * Models playback as arithmetic on the unscaled clock: a voice is a start time and a length, and
 * whether it sounds is worked out when asked. Pausing turns start times into positions and
 * unpausing turns them back. A delayed start also needs the AudioSystem, which polls startIfDue()
 * once a frame after schedule().
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/World.h"

namespace engine {

double AudioSource::now() const { return world().clock().unscaledTime; }

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Lifts a pause first, so one-shots held by it resume and no leftover paused flag hides the
    // new sound.
    unPause();
    Playback& p = playback_;
    p.mainActive = true;
    p.mainWaiting = false;
    p.main = Voice{clip.length, now(), 0};
    SoundLog::started(*this, clip, volume);
}

void AudioSource::playDelayed(float seconds) {
    // The negated test sends zero, negative and NaN delays straight to play().
    if (!(seconds > 0)) return play();
    if (!clip || !isActiveAndEnabled()) return;
    unPause();
    Playback& p = playback_;
    p.mainActive = true;
    p.mainWaiting = true;
    p.main = Voice{clip.length, now() + seconds, 0};
    world().service<AudioSystem>().schedule(*this);
}

// Returning false takes the source off the waiting list. A paused one is dropped as well, and
// unPause() schedules it again.
bool AudioSource::startIfDue() {
    Playback& p = playback_;
    if (!p.mainWaiting || p.paused) return false;
    if (now() < p.main.start) return true;
    p.mainWaiting = false;
    if (!clip) {
        p.mainActive = false;
        return false;
    }
    p.main.length = clip.length;  // the clip set by the time it starts is the one heard
    SoundLog::started(*this, clip, volume);
    return false;
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    dropFinishedShots();
    // On a paused source the one-shot waits at its start for unPause.
    playback_.shots.push_back(Voice{oneShot.length, now(), 0});
    SoundLog::started(*this, oneShot, volume * volumeScale);
}

void AudioSource::stop() {
    Playback& p = playback_;
    p.mainActive = p.mainWaiting = p.paused = false;
    p.shots.clear();
}

// A voice started at 10 and paused at 13 stores position 3; resumed at 20 it gets start 17 and
// goes on 3 seconds in. A delayed start due at 15 stores -2 and becomes due at 22.
void AudioSource::pause() {
    Playback& p = playback_;
    if (p.paused) return;
    p.paused = true;
    const double t = now();
    p.main.position = t - p.main.start;
    for (Voice& v : p.shots) v.position = t - v.start;
}

void AudioSource::unPause() {
    Playback& p = playback_;
    if (!p.paused) return;
    p.paused = false;
    const double t = now();
    p.main.start = t - p.main.position;
    for (Voice& v : p.shots) v.start = t - v.position;
    if (p.mainWaiting) world().service<AudioSystem>().schedule(*this);
}

bool AudioSource::isPlaying() const {
    const Playback& p = playback_;
    if (p.paused) return false;
    const double t = now();
    if (p.mainActive && !p.mainWaiting && p.main.sounding(t, loop)) return true;
    return std::any_of(p.shots.begin(), p.shots.end(), [t](const Voice& v) { return v.sounding(t, false); });
}

float AudioSource::time() const {
    const Playback& p = playback_;
    if (!p.mainActive || p.mainWaiting) return 0.f;
    const double at = p.paused ? p.main.position : now() - p.main.start;
    if (at < 0) return 0.f;
    // A 2 second loop 5 seconds in reports 1. The length test avoids fmod by zero, which gives
    // NaN.
    if (loop) return p.main.length > 0 ? float(std::fmod(at, double(p.main.length))) : 0.f;
    return at < p.main.length ? float(at) : 0.f;
}

void AudioSource::dropFinishedShots() {
    Playback& p = playback_;
    // While paused, start times are out of date, so finished and held voices cannot be told apart
    // by them.
    if (p.paused) return;
    const double t = now();
    std::erase_if(p.shots, [t](const Voice& v) { return t >= v.start + v.length; });
}

void AudioSource::onEnable() {
    // Room for overlapping one-shots made as the source comes on, so that playing one later allocates nothing.
    if (playback_.shots.capacity() == 0) playback_.shots.reserve(4);
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
