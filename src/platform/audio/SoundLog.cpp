/*
 * Records sounds as they start and passes each to the listeners. A call to record() leaves a note,
 * and the next matching started() takes the note's kind into its entry and erases the note. Texts
 * are stored once in a process-wide set, so entries and notes hold only views.
 */
#include "platform/audio/SoundLog.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Signal.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

namespace {
struct Note {
    SlotId source;
    std::string_view clip;
    std::string_view kind;
    std::uint64_t frame;
};

// is_transparent, together with equal_to<>, lets find() take a string_view without building a
// string first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct State {
    std::vector<SoundEntry> entries;
    std::vector<Note> notes;
    // Every text an entry or a note ever held; a set's elements stay where they are, so views of them hold.
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
    std::string path;  // scratch for a source's path
    Signal<const SoundEntry&> listeners;
};

State& state() {
    static State s;
    return s;
}

std::string_view kept(std::string_view text) {
    auto& texts = state().texts;
    auto found = texts.find(text);
    if (found == texts.end()) found = texts.emplace(text).first;
    return *found;
}

// Recurses to the root first, so a child "B" under "A" gives "/A/B".
void appendPath(const Transform& t, std::string& out) {
    if (const Transform* parent = t.parent()) appendPath(*parent, out);
    out += '/';
    out += t.gameObject().name();
}
}  // namespace

void SoundLog::record(std::string_view kind, const AudioClip& clip, const AudioSource& source) {
    const std::uint64_t frame = source.world().clock().frameCount;
    auto& notes = state().notes;
    // Dropping notes of other frames here keeps the list from growing when notes go untaken.
    std::erase_if(notes, [frame](const Note& n) { return n.frame != frame; });
    notes.push_back({source.slotId(), kept(clip.name), kept(kind), frame});
}

void SoundLog::started(const AudioSource& source, const AudioClip& clip, float volume) {
    State& s = state();
    const Clock& clock = source.world().clock();
    SoundEntry e;
    e.clip = kept(clip.name);
    // The first match wins, so two notes for one clip are taken in the order they were made.
    auto note = std::find_if(s.notes.begin(), s.notes.end(), [&](const Note& n) {
        return n.frame == clock.frameCount && n.source == source.slotId() && n.clip == clip.name;
    });
    if (note != s.notes.end()) {
        e.kind = note->kind;
        s.notes.erase(note);
    }
    s.path.clear();
    appendPath(source.transform(), s.path);
    e.source = kept(s.path);
    e.position = source.transform().position();
    e.volume = std::clamp(volume, 0.f, 1.f);
    e.muted = source.mute;
    e.time = clock.time;
    e.frame = clock.frameCount;
    e.origin = const_cast<AudioSource*>(&source);
    if (s.entries.capacity() < kKept) s.entries.reserve(kKept);
    // At 4096 entries the oldest 2048 go and the new one makes 2049. Halving spares moving the
    // whole list for each further sound.
    if (s.entries.size() == kKept) s.entries.erase(s.entries.begin(), s.entries.begin() + kKept / 2);
    s.entries.push_back(e);
    // Passes the local copy, because a listener that starts a sound may shift or drop elements of
    // entries.
    s.listeners.emit(e);  // a listener may add or remove listeners, or start sounds
}

const std::vector<SoundEntry>& SoundLog::entries() { return state().entries; }

// Leaves texts and listeners alone: views in entries copied earlier stay valid, and listeners go
// on receiving sounds.
void SoundLog::clear() {
    state().entries.clear();
    state().notes.clear();
}

int SoundLog::addListener(Listener listener) { return state().listeners.add(std::move(listener)); }

void SoundLog::removeListener(int id) { state().listeners.remove(id); }

RESET_STATICS(SoundLog) { SoundLog::clear(); }

}  // namespace engine
