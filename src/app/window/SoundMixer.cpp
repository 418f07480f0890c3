/*
 * Plays the sound log's entries on SDL_mixer channels. The log listener only queues entries; the
 * hook at the end of a world frame calls update(), which starts the queued ones silent and then
 * sets pause state and volume for each busy voice. A voice's index in voices_ is its mixer channel
 * number. The audio thread reports through the channelHeard flags alone, which noteMixed()
 * collects into the set of clips heard.
 */
#include "app/window/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/window/FollowTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace citygame {

namespace {
constexpr float kFullVolumeWithin = 10;  // metres
constexpr float kSilentBeyond = 150;
constexpr int kOutputRate = 22050;

// Set by the audio thread when a channel's sound went into the output; read and cleared by the game's thread.
std::array<std::atomic<bool>, SoundMixer::kChannels> channelHeard;

// Registered as a channel effect, so it runs on the audio thread: it sets an atomic flag and
// leaves the samples as they are.
void markHeard(int channel, void*, int, void*) {
    if (channel >= 0 && channel < SoundMixer::kChannels) channelHeard[std::size_t(channel)] = true;
}

// A sound of a thing in the world: played at a point, or by a source on (or below) a body or a collider.
bool inTheWorld(const engine::SoundEntry& entry, const engine::AudioSource& source) {
    if (entry.source == "/One shot audio") return true;
    // The walk starts at the source's own object and goes up to the root, so a source nested deep
    // under a body still counts.
    for (const engine::Transform* t = &source.transform(); t; t = t->parent()) {
        const engine::GameObject& object = t->gameObject();
        if (object.getComponent<engine::Rigidbody>() || object.getComponent<engine::Collider>()) return true;
    }
    return false;
}

// Falls off with the inverse of the distance: 20 m gives 0.5 and 100 m gives 0.1. Just short of
// 150 m it is still about 0.07, then it drops to 0.
float nearness(engine::Vec3 where, engine::Vec3 listener) {
    const float d = glm::length(where - listener);
    if (d <= kFullVolumeWithin) return 1;
    if (d >= kSilentBeyond) return 0;
    return kFullVolumeWithin / d;
}
}  // namespace

std::unique_ptr<SoundMixer> SoundMixer::forWindow(bool offscreen, std::filesystem::path soundsDirectory,
                                                  std::ostream& err) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // An offscreen run with no driver named gets no mixer and no message; only a failed open is
    // told on err.
    if (offscreen && !(driver && *driver)) return nullptr;
    std::string problem;
    auto mixer = open(std::move(soundsDirectory), problem);
    if (!mixer) err << "citygame play: " << problem << '\n';
    return mixer;
}

std::unique_ptr<SoundMixer> SoundMixer::open(std::filesystem::path soundsDirectory, std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("no sound: the audio system could not start: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, 2, 1024) != 0) {
        problem = std::string("no sound: the audio device could not be opened: ") + Mix_GetError();
        // Takes back the successful SDL_InitSubSystem above, as no mixer exists whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SoundMixer>(new SoundMixer(std::move(soundsDirectory)));
}

SoundMixer::SoundMixer(std::filesystem::path soundsDirectory) : directory_(std::move(soundsDirectory)) {
    Mix_AllocateChannels(kChannels);
    Uint16 format = 0;
    // The device may run at another rate or format than was asked for. SDL_mixer converts chunks
    // to the actual one on loading, so seconds() has to count with these values.
    Mix_QuerySpec(&frequency_, &format, &outputChannels_);
    bytesPerSample_ = std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
    // The flags are shared by the whole program, so marks left by an earlier mixer must not count
    // for this one.
    for (auto& heard : channelHeard) heard = false;
    pending_.reserve(16);
    listener_ = engine::SoundLog::addListener([this](const engine::SoundEntry& entry) { pending_.push_back(entry); });
}

SoundMixer::~SoundMixer() {
    // The listener captures `this`, so it is taken off the log before anything else goes.
    engine::SoundLog::removeListener(listener_);
    // world_ is a plain pointer and may outlive its world, so it is used only when it is still the
    // current one.
    if (world_ && engine::World::exists() && &engine::World::current() == world_)
        world_->removeHook(engine::FramePhase::EndOfFrame, frameHook_);
    // Playback stops before the chunks it reads are freed, and the chunks go before the device
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundMixer::chunk(const std::string& clip) {
    if (auto found = chunks_.find(clip); found != chunks_.end()) return found->second;
    const std::filesystem::path file = directory_ / (clip + ".wav");
    Mix_Chunk* loaded = Mix_LoadWAV(file.string().c_str());
    if (!loaded)
        problems_.push_back("citygame play: the sound \"" + clip + "\" stays silent: " + file.string() +
                            " could not be read as a WAV file (" + Mix_GetError() + ")");
    // A failed load is stored as well, so the file is not tried again for each entry that names
    // it.
    chunks_.emplace(clip, loaded);
    return loaded;
}

// Length from the converted data: 22050 Hz, 2 channels and 2 bytes make 88200 bytes a second, so
// 176400 bytes last 2 seconds.
float SoundMixer::seconds(const Mix_Chunk& c) const {
    const int bytesPerSecond = frequency_ * outputChannels_ * bytesPerSample_;
    return bytesPerSecond > 0 ? float(c.alen) / float(bytesPerSecond) : 0.f;
}

void SoundMixer::start(const engine::SoundEntry& entry) {
    // The entry has waited in the queue since it was logged, and its source may be gone by now.
    engine::AudioSource* source = entry.origin.get();
    if (!source || entry.clip.empty()) return;
    const std::string clip(entry.clip);
    Mix_Chunk* sound = chunk(clip);
    if (!sound) return;
    // Decided by the clip's name. An entry with another clip is a one-shot, which plays beside the
    // source's other voices without ending them.
    const bool own = source->clip.name == entry.clip;
    if (own)  // the own clip is one voice: starting it again ends the one before
        for (int c = 0; c < kChannels; ++c)
            if (voices_[std::size_t(c)].busy && voices_[std::size_t(c)].own && voices_[std::size_t(c)].source == source)
                release(c, voices_[std::size_t(c)]);

    // Unless changed below, the file plays once with no time limit. A clip of 180 s with a 60 s
    // file loops until ticks, 180000 ms, ends it; the 0.05 s margin keeps nearly equal lengths
    // from looping.
    int loops = 0, ticks = -1;
    if (own && source->loop) {
        loops = -1;
    } else if (own && source->clip.length > seconds(*sound) + 0.05f) {
        loops = -1;  // a song longer than its file: the file repeats for the length of the song
        ticks = int(source->clip.length * 1000);
    }
    const int channel = Mix_PlayChannelTimed(-1, sound, loops, ticks);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy: this sound is not heard
    Voice& voice = voices_[std::size_t(channel)];
    voice = Voice{true, own, inTheWorld(entry, *source), entry.volume, source, clip};
    // A mark left by the channel's previous sound would otherwise be credited to this clip.
    channelHeard[std::size_t(channel)] = false;
    // SDL_mixer drops a channel's effects when its sound ends, so each start registers the
    // callback anew.
    Mix_RegisterEffect(channel, markHeard, nullptr, nullptr);
    Mix_Volume(channel, 0);  // until follow() sets it, in this same frame
}

void SoundMixer::noteMixed(int channel, const Voice& voice) {
    // exchange reads and clears in one step, so a mark the audio thread sets in between is not
    // lost.
    if (channelHeard[std::size_t(channel)].exchange(false)) mixed_.insert(voice.clip);
}

// Halting comes first so that no mark can arrive after the last one is collected, and the reset
// comes last because noteMixed() needs the clip's name.
void SoundMixer::release(int channel, Voice& voice) {
    Mix_HaltChannel(channel);
    noteMixed(channel, voice);
    voice = Voice{};
}

void SoundMixer::follow(int channel, Voice& voice, engine::Vec3 listener) {
    noteMixed(channel, voice);
    engine::AudioSource* source = voice.source.get();
    // The voice ends when its channel has run out or its source is gone, disabled or stopped. A
    // paused source keeps its channel.
    if (!Mix_Playing(channel) || !source || !source->isActiveAndEnabled() ||
        (!source->isPlaying() && !source->isPaused())) {
        release(channel, voice);
        return;
    }
    if (source->isPaused() != bool(Mix_Paused(channel))) {
        if (source->isPaused()) Mix_Pause(channel);
        else Mix_Resume(channel);
    }
    // Own clips follow the source's current volume, one-shots keep the volume they started with,
    // and mute silences both.
    float volume = source->mute ? 0.f : voice.own ? source->volume : voice.shotVolume;
    if (voice.placed) volume *= nearness(source->transform().position(), listener);
    // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SoundMixer::follow(engine::World& world) {
    if (world_ == &world) return;
    world_ = &world;
    frameHook_ = world.addHook(engine::FramePhase::EndOfFrame, [this](float) {
        // The search for the followed target is skipped when no voice depends on distance; the
        // listener's position is then not used.
        update(hearsThePlace() ? FollowTarget::find(*world_).focus : engine::Vec3{0});
    });
}

void SoundMixer::update(engine::Vec3 listener) {
    for (const engine::SoundEntry& entry : pending_) start(entry);
    pending_.clear();
    for (int c = 0; c < kChannels; ++c)
        if (voices_[std::size_t(c)].busy) follow(c, voices_[std::size_t(c)], listener);
}

// Queued entries count too: whether they are placed is known only in start(), which runs inside
// the update this answer is for.
bool SoundMixer::hearsThePlace() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy && v.placed; }) ||
           !pending_.empty();
}

std::vector<std::string> SoundMixer::mixedClips() {
    // Gathers marks still waiting on busy channels; released voices have already handed theirs
    // over.
    for (int c = 0; c < kChannels; ++c)
        if (voices_[std::size_t(c)].busy) noteMixed(c, voices_[std::size_t(c)]);
    return {mixed_.begin(), mixed_.end()};
}

int SoundMixer::volumeOf(const std::string& clip) const {
    // The lowest matching channel answers. Passing -1 to Mix_Volume reads the volume without
    // changing it.
    for (int c = 0; c < kChannels; ++c)
        if (voices_[std::size_t(c)].busy && voices_[std::size_t(c)].clip == clip) return Mix_Volume(c, -1);
    return -1;
}

std::vector<std::string> SoundMixer::takeProblems() { return std::exchange(problems_, {}); }

}  // namespace citygame
