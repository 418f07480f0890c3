#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hub/SoundType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// "MFail" for SoundType::MFail; the number itself for a value outside the enumeration.
std::string soundTypeName(SoundType type);

// One entry of the clip table; several entries may share a kind.
struct SoundClipType {
    SoundType soundType = SoundType::none;
    engine::AudioClip audioClip;
};

// The sound-effect player of the play scene: every effect is played by kind. It also serves the pause
// panel's sound toggle and volume slider.
class SoundManger : public engine::Component {
public:
    static engine::Handle<SoundManger> instance;

    engine::Handle<engine::AudioSource> ingameSounds;  // plays every effect as an overlapping one-shot
    engine::Handle<engine::AudioSource> bgSound;       // the play scene's music
    std::vector<SoundClipType> audioClips;

    void start();

    void play(SoundType type);
    // Plays, in table order, every clip of that kind; nothing when the table has none.
    void CheckForType(SoundType type);

    // The hub's sound toggle: its picture follows the state, and the effects, the music and the car radio
    // are muted when it is off, unmuted when on. Nothing is stored.
    void ToggleFunc();
    // The hub's volume slider sets the effects' volume; the music and the radio keep theirs. Nothing is stored.
    void VolumeSlider();
};
