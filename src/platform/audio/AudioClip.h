#pragma once
#include <string>

namespace engine {

// A sound: its name and its length in seconds. A small value, copied freely into every source and list that
// uses it; a clip without a name is "no clip" (a source with it plays nothing).
struct AudioClip {
    std::string name;
    float length = 0;

    AudioClip() = default;
    AudioClip(std::string clipName, float seconds) : name(std::move(clipName)), length(seconds) {}

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
