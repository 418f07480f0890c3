#include "platform/audio/SoundLog.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Signal.h"
#include "platform/core/World.h"

namespace engine {

namespace {
struct Note {
    SlotId source;
    std::string clip;
    std::string kind;
    std::uint64_t frame;
};

struct State {
    std::vector<SoundEntry> entries;
    std::vector<Note> notes;
    Signal<const SoundEntry&> listeners;
};

State& state() {
    static State s;
    return s;
}
}  // namespace

void SoundLog::record(std::string_view kind, const AudioClip& clip, const AudioSource& source) {
    const std::uint64_t frame = source.world().clock().frameCount;
    auto& notes = state().notes;
    std::erase_if(notes, [frame](const Note& n) { return n.frame != frame; });
    notes.push_back({source.slotId(), clip.name, std::string(kind), frame});
}

void SoundLog::started(const AudioSource& source, const AudioClip& clip, float volume) {
    State& s = state();
    const Clock& clock = source.world().clock();
    SoundEntry e;
    e.clip = clip.name;
    auto note = std::find_if(s.notes.begin(), s.notes.end(), [&](const Note& n) {
        return n.frame == clock.frameCount && n.source == source.slotId() && n.clip == clip.name;
    });
    if (note != s.notes.end()) {
        e.kind = std::move(note->kind);
        s.notes.erase(note);
    }
    e.source = source.gameObject().path();
    e.position = source.transform().position();
    e.volume = std::clamp(volume, 0.f, 1.f);
    e.muted = source.mute;
    e.time = clock.time;
    e.frame = clock.frameCount;
    e.origin = const_cast<AudioSource*>(&source);
    s.entries.push_back(e);
    s.listeners.emit(e);  // a listener may add or remove listeners, or start sounds
}

const std::vector<SoundEntry>& SoundLog::entries() { return state().entries; }

void SoundLog::clear() {
    state().entries.clear();
    state().notes.clear();
}

int SoundLog::addListener(Listener listener) { return state().listeners.add(std::move(listener)); }

void SoundLog::removeListener(int id) { state().listeners.remove(id); }

RESET_STATICS(SoundLog) { SoundLog::clear(); }

}  // namespace engine
