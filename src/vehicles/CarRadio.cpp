#include "vehicles/CarRadio.h"

#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<CarRadio> CarRadio::instance;

namespace {
constexpr float songDelaySeconds = 3;
}

void CarRadio::awake() {
    if (!instance) instance = this;
}

void CarRadio::stopSongs() {
    if (CarRadio* radio = instance.get())
        if (engine::AudioSource* audio = radio->carAudio.get()) audio->stop();
}

void CarRadio::playRadio() {
    engine::AudioSource* audio = carAudio.get();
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
    siren->play();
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
        .FIELD(CarRadio, playmusic)
        .OP(CarRadio, playRadio)
        .OP(CarRadio, otherCarSounds);
}

RESET_STATICS(CarRadio) { CarRadio::instance.reset(); }
