#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/MathUtil.h"

namespace engine {

class Audio {
public:
    // Plays the clip once at a world position, from an object "One shot audio" made there in the active scene
    // and removed once the clip has ended.
    static void playClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
};

}  // namespace engine
