#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace citygame {

// A scenario script: one command a line, `#` at the start of a line or before a space starts a comment,
// texts in double quotes with the escapes \" \\ \n \t \r. Every command and its arguments are checked
// when the script is read, so a run never stops halfway on a typing mistake.
class ScenarioScript {
public:
    // As deep as a scene file may nest.
    static constexpr int kMaxJsonNesting = 160;
    // Only regular files of at most this size are read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    // `frames` and `wait` run at most this many frames each.
    static constexpr std::uint64_t kMaxFrames = 10'000'000;

    // On a mistake returns nothing and sets `error` to "FILE:LINE: expected ..., found ...".
    static std::optional<ScenarioScript> parse(std::string_view text, const std::string& fileName, std::string& error);
    static std::optional<ScenarioScript> read(const std::filesystem::path& file, std::string& error);

    const std::string& fileName() const { return fileName_; }
    // Where relative scene files of `load` are looked up: the script's own folder.
    const std::filesystem::path& directory() const { return directory_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // True when the script registers its own scenes, so the game's are not used.
    bool loadsScenes() const;

private:
    std::string fileName_;
    std::filesystem::path directory_;
    std::vector<ScriptCommand> commands_;
};

}  // namespace citygame
