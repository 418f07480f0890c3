#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

struct AudioClip;
class AudioSource;

// One sound that started. Its texts are kept by the log for the whole process (each distinct text once), so an
// entry is copied and kept without allocating.
struct SoundEntry {
    std::string_view clip;
    std::string_view kind;    // what the game called it (SoundLog::record), empty otherwise
    std::string_view source;  // path of the source's object, "/One shot audio" for a clip played at a point
    Vec3 position{0};         // where the source's object was
    float volume = 1;         // the source's volume times the one-shot's scale
    bool muted = false;       // the source was muted (the sound runs, silently)
    double time = 0;          // game time of the frame it started in
    std::uint64_t frame = 0;
    Handle<AudioSource> origin;  // the source that plays it; empty once that is gone
};

// The sounds started in the process, in order, for tests; listeners (the runner's trace, the window's mixer) see
// every one. The log keeps the latest kKept: when full, the older half goes. Nothing is printed, and a sound
// started allocates nothing once its texts were seen before.
class SoundLog {
public:
    static constexpr std::size_t kKept = 4096;

    // Notes what the game calls the next sound of this clip that starts on this source in this frame:
    // the game's sound manager calls it right before it plays the clip. A note no sound took ends with its frame.
    static void record(std::string_view kind, const AudioClip& clip, const AudioSource& source);

    static const std::vector<SoundEntry>& entries();
    static void clear();

    using Listener = std::function<void(const SoundEntry&)>;
    // Listeners see each entry as it is added. Ids are never reused.
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Called by the sources as their sounds start.
    static void started(const AudioSource& source, const AudioClip& clip, float volume);
};

}  // namespace engine
