#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The car radio of the play scene. So far it carries its two sound sources, which missions, the pause menu and
// the sound switch stop, mute and restart, and the start of a random song.
class CarRadio : public engine::Component {
public:
    static engine::Handle<CarRadio> instance;  // the first radio created

    engine::Handle<engine::AudioSource> carAudio;         // the songs and the switch click
    engine::Handle<engine::AudioSource> SpecialCarAudio;  // a police car's or an ambulance's siren
    engine::AudioClip switchSound;
    engine::AudioClip PoliceSiren;
    engine::AudioClip AmbulanceSiren;
    std::vector<engine::AudioClip> songs;
    int _currentSong = 0;
    bool playmusic = true;  // armed: the next start request starts audio, and disarms it

    void awake();

    // Stops the songs of the play scene's radio, if there is one; the siren goes on.
    static void stopSongs();

    // When armed: a song chosen at random starts on carAudio 3 seconds after the switch click, and the radio is
    // disarmed. Without songs or a source nothing plays and it stays armed.
    void playRadio();
    // When armed: SpecialCarAudio plays its clip (a siren set by the boarding code), and the radio is disarmed.
    void otherCarSounds();
};
