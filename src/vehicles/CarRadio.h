#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The car radio of the play scene: a random song when a ride in an ordinary car starts, the siren in a police
// car or an ambulance, and radio on/off and next/previous song for the car panel's buttons. Missions, the pause
// menu and the sound switch stop, mute and restart its two sources.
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
    bool RadioOn = true;
    bool playmusic = true;  // armed: the next start request starts audio, and disarms it

    void awake();
    // A radio switched off keeps its songs stopped; the siren is not the radio's to silence.
    void update();

    // Stops the songs of the play scene's radio, if there is one; the siren goes on.
    static void stopSongs();

    // When armed: a song chosen at random starts on carAudio 3 seconds after the switch click, and the radio is
    // disarmed. Without songs or a source nothing plays and it stays armed.
    void playRadio();
    // When armed: SpecialCarAudio starts its clip (a siren set by the boarding code) 3 seconds later, and the
    // radio is disarmed.
    void otherCarSounds();

    // The car panel's buttons.
    void Mute();
    void NextSong();
    void PrevSong();

private:
    void changeSong();
};
