#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/World.h"

namespace citygame {

// Scene files named on the command line or in a script. A file inside the game's data folder may include
// anything in that folder; any other file only what lies in its own folder and below.
class SceneFiles {
public:
    static std::filesystem::path dataRootFor(const std::filesystem::path& file);
    static std::optional<engine::SceneInfo> load(const std::filesystem::path& file, std::string& error);
    static bool check(const std::filesystem::path& file, std::string& error);
};

}  // namespace citygame
