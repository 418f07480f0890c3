#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Pressed-or-not states by name, as the frames see them. set() takes the changes as they happen; latch(), once
// at the start of each frame, shows the frame the next change of each name: that frame reads it as went-down
// (or went-up), every later frame as held (or not). Changes come one frame each, in order, so a press and a
// release between two frames make a frame with the key down and the next with it up.
class KeyLatch {
public:
    void set(std::string_view name, bool down);
    void latch();
    void clear() { keys_.clear(); }

    bool held(std::string_view name) const;
    bool wentDown(std::string_view name) const;
    bool wentUp(std::string_view name) const;

private:
    struct Key {
        bool last = false;  // after every change set so far
        bool held = false;
        bool down = false;
        bool up = false;
        std::deque<bool> pending;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const Key* find(std::string_view name) const;

    std::unordered_map<std::string, Key, Hash, std::equal_to<>> keys_;
};

}  // namespace engine
