#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace citygame {

// The command line of the citygame executable:
//   citygame run SCRIPT [--seed N] [--data-dir DIR] [--trace FILE]
//   citygame check FILE...
//   citygame play [--headless] [--seed N] [--trace FILE] [--data-dir DIR] [--size WxH] [--record FILE]
//                 [--frames N [--screenshot FILE.png] [--script SCRIPT]]
//   citygame soak [--minutes N] [--seed N] [--data-dir DIR]
//   citygame help
struct CommandLine {
    enum class Command { Run, Check, Play, Soak, Help };

    Command command = Command::Help;
    std::filesystem::path script;              // run
    std::vector<std::filesystem::path> files;  // check
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDirectory;  // empty: a fresh temporary one
    std::filesystem::path traceFile;
    bool headless = false;
    // play: the window's size, offscreen frames, screenshot and recording (script above is --script)
    int width = 1280, height = 720;
    std::uint64_t frames = 0;
    std::filesystem::path screenshot;
    std::filesystem::path recordFile;
    double minutes = 60;  // soak: minutes of play

    // On a mistake returns nothing and sets `error` to one line naming the command, what was expected and
    // what was found (an unknown option lists the valid ones).
    static std::optional<CommandLine> parse(const std::vector<std::string>& arguments, std::string& error);
    static std::optional<CommandLine> parse(int argc, const char* const* argv, std::string& error);
    static std::string usage();
};

}  // namespace citygame
