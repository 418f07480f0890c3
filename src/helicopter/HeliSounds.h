#pragma once
#include "platform/core/Handle.h"

namespace engine {
class AudioSource;
}

// The helicopter's sound sources. Only the idle engine is played: while the flight controller is on.
struct HeliSounds {
    engine::Handle<engine::AudioSource> IdleEngine;
    engine::Handle<engine::AudioSource> crash;
    engine::Handle<engine::AudioSource> closeDoor;
    engine::Handle<engine::AudioSource> openDoor;
};
