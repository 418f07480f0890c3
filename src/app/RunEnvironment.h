#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace citygame {

// The process-wide state a headless run starts from and leaves behind: its own data directory (a fresh
// temporary one unless given, named after the process, so the next run removes it if this one is killed) with the
// settings store open in it, empty logs, the random source seeded, every game static at its start value and the
// component types registered. Undone when it goes.
class RunEnvironment {
public:
    RunEnvironment() = default;
    ~RunEnvironment();
    RunEnvironment(const RunEnvironment&) = delete;
    RunEnvironment& operator=(const RunEnvironment&) = delete;

    // False, with one message, when the data directory cannot be made or its settings store opened.
    bool begin(const std::filesystem::path& dataDirectory, std::uint64_t seed, std::string& error);
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    // What went wrong on the way that the player must hear of (a settings store moved aside); empty if nothing.
    const std::string& startupProblem() const { return startupProblem_; }

    // The component types scene files and scripts may name: the engine's, the game's and the demo's.
    static void registerComponents();

private:
    void end();

    std::filesystem::path dataDirectory_;
    std::string startupProblem_;
    bool temporary_ = false;
    bool begun_ = false;
};

}  // namespace citygame
