#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/scene/EngineComponents.h"

namespace engine {

// Reads scene files (docs/scene-format.md). A load checks the file and everything it includes through
// and through and makes nothing; the SceneInfo it returns builds the scene's objects, and its templates
// as objects in no scene, each time the scene is loaded. Every failure is one message naming the file,
// the object, the JSON location, the field, what was expected and what was found.
class SceneLoader {
public:
    // Includes may not leave dataRoot (for a file outside it: the file's own folder).
    explicit SceneLoader(std::filesystem::path dataRoot);

    std::optional<SceneInfo> load(const std::filesystem::path& file, std::string& error) const;
    // The same for text that stands in for the file at `virtualPath` (includes are still read from disk).
    std::optional<SceneInfo> loadFromString(std::string_view text, const std::filesystem::path& virtualPath,
                                            std::string& error) const;
    bool check(const std::filesystem::path& file, std::string& error) const;

private:
    std::optional<SceneInfo> read(const std::filesystem::path& file, std::optional<std::string_view> text,
                                  std::string& error) const;

    std::filesystem::path dataRoot_;
};

}  // namespace engine
