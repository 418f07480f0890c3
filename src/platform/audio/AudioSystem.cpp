/*
 * Walks two lists once a frame: sources waiting for a delayed start, and temporary objects to
 * destroy when silent. Both hold handles, checked for null before use, since a source or object
 * can go away while listed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : world_(world), hook_(world.addHook(FramePhase::InputLatch, [this](float) { step(); })) {}

// The hook captures this, so it must not outlive the system.
AudioSystem::~AudioSystem() { world_.removeHook(FramePhase::InputLatch, hook_); }

void AudioSystem::schedule(AudioSource& source) {
    Handle<AudioSource> h(source);
    if (std::find(waiting_.begin(), waiting_.end(), h) == waiting_.end()) waiting_.push_back(h);
}

void AudioSystem::removeWhenSilent(GameObject& object) { temporary_.emplace_back(object); }

void AudioSystem::step() {
    std::erase_if(waiting_, [](const Handle<AudioSource>& h) {
        AudioSource* s = h.get();
        return !s || !s->startIfDue();
    });
    std::erase_if(temporary_, [this](const Handle<GameObject>& h) {
        GameObject* o = h.get();
        if (!o) return true;
        const AudioSource* s = o->getComponent<AudioSource>();
        // A paused source is silent but unfinished, so its object stays.
        if (s && (s->isPlaying() || s->isPaused())) return false;
        world_.destroy(*o);
        return true;
    });
}

}  // namespace engine
