/*
 * Plays sound effects by kind from a clip table and applies the sound toggle and volume slider to
 * the audio sources. A request comes in through play, directly or from the kit's hook, and
 * CheckForType plays the matching clips on ingameSounds. The hooks look up the shared instance on
 * every call, so requests made before start has set it are dropped.
 */
#include "menus/SoundManger.h"

#include <array>
#include <utility>

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "vehicles/CarRadio.h"

engine::Handle<SoundManger> SoundManger::instance;

namespace {
// Serves both soundTypeName and the description below, so a new kind needs its entry here. The
// array size must match the entries: a larger size would leave null names at the end, which both
// users would read.
constexpr std::array<std::pair<const char*, SoundType>, 17> kSoundTypeNames{{
    {"none", SoundType::none},
    {"BG", SoundType::BG},
    {"ButtonClick", SoundType::ButtonClick},
    {"MAccept", SoundType::MAccept},
    {"RampJump", SoundType::RampJump},
    {"MReject", SoundType::MReject},
    {"MFail", SoundType::MFail},
    {"MComplete", SoundType::MComplete},
    {"coin", SoundType::coin},
    {"checkpoint", SoundType::checkpoint},
    {"events", SoundType::events},
    {"men", SoundType::men},
    {"women", SoundType::women},
    {"Getout", SoundType::Getout},
    {"openCardoor", SoundType::openCardoor},
    {"CloseCarDoor", SoundType::CloseCarDoor},
    {"BuySound", SoundType::BuySound},
}};
}  // namespace

std::string soundTypeName(SoundType type) {
    for (auto& [name, value] : kSoundTypeNames)
        if (value == type) return name;
    // A kind without an entry is written as its number, so a value of 40 gives "40".
    return std::to_string(static_cast<std::int32_t>(type));
}

void SoundManger::start() {
    // The first manager to start keeps the role while the handle is set; a later one does not
    // replace it.
    if (!instance) instance = this;
}

void SoundManger::play(SoundType type) { CheckForType(type); }

void SoundManger::CheckForType(SoundType type) {
    engine::AudioSource* effects = ingameSounds.get();
    if (!effects) return;
    for (const SoundClipType& entry : audioClips) {
        if (entry.soundType != type) continue;
        // Each matching clip is logged just before it plays, so two entries of one kind give two
        // records and two overlapping sounds.
        engine::SoundLog::record(soundTypeName(type), entry.audioClip, *effects);
        effects->playOneShot(entry.audioClip);
    }
}

void SoundManger::ToggleFunc() {
    GameControl* hub = GameControl::manager.get();
    engine::Toggle* toggle = hub ? hub->toggle.get() : nullptr;
    // Without a hub or its toggle there is no state to apply, so the sources keep their present
    // mute.
    if (!toggle) return;
    bool on = toggle->isOn;
    if (engine::GameObject* graphic = toggle->targetGraphic.get())
        if (auto* image = graphic->getComponent<engine::Image>()) image->sprite = on ? hub->toggleOn : hub->toggleOff;
    // The radio may be absent; its null pointer is skipped in the loop like any unlinked source.
    engine::AudioSource* radio = CarRadio::instance ? CarRadio::instance->carAudio.get() : nullptr;
    for (engine::AudioSource* source : {ingameSounds.get(), bgSound.get(), radio})
        if (source) source->mute = !on;
}

void SoundManger::VolumeSlider() {
    GameControl* hub = GameControl::manager.get();
    engine::Slider* slider = hub ? hub->VolumeSlider.get() : nullptr;
    if (slider && ingameSounds) ingameSounds->volume = slider->value;
}

DESCRIBE_COMPONENT(SoundManger) {
    auto names = engine::describe<SoundType>("SoundType");
    for (auto& [name, value] : kSoundTypeNames) names.value(name, value);
    engine::describe<SoundClipType>("SoundClipType").FIELD(SoundClipType, soundType).FIELD(SoundClipType, audioClip);
    engine::describe<SoundManger>("SoundManger")
        .FIELD(SoundManger, ingameSounds)
        .FIELD(SoundManger, bgSound)
        .FIELD(SoundManger, audioClips)
        .OP(SoundManger, play)
        .OP(SoundManger, CheckForType)
        .OP(SoundManger, ToggleFunc)
        .OP(SoundManger, VolumeSlider);
}

RESET_STATICS(SoundManger) { SoundManger::instance.reset(); }

// The kit plays every effect of the game through the play scene's manager.
INSTALL_STATICS(SoundManger) {
    // The lambdas capture nothing and fetch the manager when called, so they hold no pointer to a
    // manager from an earlier scene.
    GameKit::hooks.playSound = [](SoundType kind) {
        if (SoundManger* sounds = SoundManger::instance.get()) sounds->play(kind);
    };
    // Writes the source's volume directly and leaves the hub's slider where it is.
    GameKit::hooks.setEffectsVolume = [](float volume) {
        if (SoundManger* sounds = SoundManger::instance.get())
            if (engine::AudioSource* effects = sounds->ingameSounds.get()) effects->volume = volume;
    };
    // Plays the given clip as it is, without the kind table or the sound log.
    GameKit::hooks.playEffectClip = [](const engine::AudioClip& clip) {
        if (SoundManger* sounds = SoundManger::instance.get())
            if (engine::AudioSource* effects = sounds->ingameSounds.get()) effects->playOneShot(clip);
    };
}
