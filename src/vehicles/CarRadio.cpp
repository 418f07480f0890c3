/*
 * Plays car songs and sirens through two sources, with buttons to switch and skip. playRadio() and
 * otherCarSounds() share the playmusic flag: whichever starts first disarms both, until Mute() or
 * outside code arms them again. The song buttons skip that check and go through changeSong(),
 * while update() keeps the song source quiet as long as the radio is off.
 */
#include "vehicles/CarRadio.h"

#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<CarRadio> CarRadio::instance;

namespace {
constexpr float songDelaySeconds = 3;
constexpr float sirenDelaySeconds = 3;
constexpr float changedSongDelaySeconds = 2;
}  // namespace

void CarRadio::awake() {
    // The first radio to wake keeps the role; later ones leave it alone.
    if (!instance) instance = this;
}

// Stopping is repeated on each update, so a song started while the radio is off is silenced too.
void CarRadio::update() {
    if (!RadioOn)
        if (engine::AudioSource* audio = carAudio.get()) audio->stop();
}

void CarRadio::stopSongs() {
    if (CarRadio* radio = instance.get())
        if (engine::AudioSource* audio = radio->carAudio.get()) audio->stop();
}

void CarRadio::playRadio() {
    engine::AudioSource* audio = carAudio.get();
    // The checks come before disarming, so a failed start can be tried again later.
    if (!playmusic || songs.empty() || !audio) return;
    playmusic = false;
    _currentSong = engine::Random::range(0, int(songs.size()));
    audio->playOneShot(switchSound);
    audio->clip = songs[std::size_t(_currentSong)];
    audio->playDelayed(songDelaySeconds);
}

void CarRadio::otherCarSounds() {
    engine::AudioSource* siren = SpecialCarAudio.get();
    if (!playmusic || !siren) return;
    playmusic = false;
    siren->playDelayed(sirenDelaySeconds);
}

// Switching off leaves the stopping to update() and arms the radio. Switching on then finds it
// armed and starts a new random song, not the one that was cut off.
void CarRadio::Mute() {
    RadioOn = !RadioOn;
    if (RadioOn) playRadio();
    playmusic = true;
}

void CarRadio::NextSong() {
    ++_currentSong;
    if (_currentSong < int(songs.size())) {
        changeSong();
    } else {
        _currentSong = 0;
    }
}

void CarRadio::PrevSong() {
    // At the first song the button does nothing; there is no wrap to the last.
    if (_currentSong <= 0) return;
    --_currentSong;
    changeSong();
}

void CarRadio::changeSong() {
    engine::AudioSource* audio = carAudio.get();
    // _currentSong is public and described, so it may hold an index outside the list.
    if (!audio || _currentSong < 0 || _currentSong >= int(songs.size())) return;
    audio->playOneShot(switchSound);
    audio->clip = songs[std::size_t(_currentSong)];
    audio->playDelayed(changedSongDelaySeconds);
}

DESCRIBE_COMPONENT(CarRadio) {
    engine::describe<CarRadio>("CarRadio")
        .FIELD(CarRadio, carAudio)
        .FIELD(CarRadio, SpecialCarAudio)
        .FIELD(CarRadio, switchSound)
        .FIELD(CarRadio, PoliceSiren)
        .FIELD(CarRadio, AmbulanceSiren)
        .FIELD(CarRadio, songs)
        .FIELD(CarRadio, _currentSong)
        .FIELD(CarRadio, RadioOn)
        .FIELD(CarRadio, playmusic)
        .OP(CarRadio, playRadio)
        .OP(CarRadio, otherCarSounds)
        .OP(CarRadio, Mute)
        .OP(CarRadio, NextSong)
        .OP(CarRadio, PrevSong);
}

// The static handle is not tied to one radio's life, so it is cleared here.
RESET_STATICS(CarRadio) { CarRadio::instance.reset(); }
