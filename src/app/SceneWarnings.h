#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace citygame {

// What `citygame check` points out in a scene that loads but cannot play as meant: a barrier whose bullets
// never take its health to exactly 0. One line per finding, naming the file and the object.
class SceneWarnings {
public:
    // The scene file must have passed SceneFiles::check.
    static std::vector<std::string> of(const std::filesystem::path& file);
};

}  // namespace citygame
