#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace citygame {

// Writes what the player did in the window as a scenario script that `citygame run` replays frame for
// frame: the seed and frame time first, then each command (keys, axes, clicks...) after the number of
// frames that ran before it, and the frames that ran after the last one. A session that a script starts has
// no start scene of its own: the script's `start` is noted as its other commands are.
class SessionRecorder {
public:
    SessionRecorder(std::uint64_t seed, float frameTime, std::optional<int> startScene);

    // A command given before frame number `frame` (counted from 0) runs. A command that runs frames itself
    // (`wait`, `tap`, `steer`) ends before frame `until`; those frames are its own and are not written again.
    void note(std::uint64_t frame, const std::string& command, std::uint64_t until = 0);
    // The script for a session that ran `framesRun` frames.
    std::string script(std::uint64_t framesRun) const;
    bool save(const std::filesystem::path& file, std::uint64_t framesRun, std::string& error) const;

private:
    struct Entry {
        std::uint64_t frame, until;
        std::string command;
    };
    std::uint64_t seed_;
    float frameTime_;
    std::optional<int> startScene_;
    std::vector<Entry> entries_;
};

}  // namespace citygame
