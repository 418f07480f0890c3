/*
 * Plays a clip by giving a new object its own source, then hands the object to the AudioSystem to
 * destroy; without a clip or world it does nothing.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace engine {

void Audio::playClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
    if (!clip || !World::exists()) return;
    World& world = World::current();
    GameObject& object = world.createObject("One shot audio");
    object.transform().setPosition(position);
    AudioSource& source = object.addComponent<AudioSource>(clip);
    // Set before play(), which logs the volume.
    source.volume = volume;
    source.play();
    world.service<AudioSystem>().removeWhenSilent(object);
}

}  // namespace engine
