/*
 * Both entry points first choose a root folder from the file's place, then pass the file to a
 * fresh engine loader bound to that root.
 */
#include "app/SceneFiles.h"

#include "app/GameRegistration.h"
#include "platform/scene/SceneLoader.h"

namespace citygame {

namespace {

// Both paths are made canonical first, so `..` and symbolic links in their existing parts are
// resolved before comparing. With folder /data, /data/a/b.json gives "a/b.json" and is inside,
// while /other/b.json gives "../other/b.json" and is not. A path that cannot be resolved counts as
// outside.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    const auto f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const auto d = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto relative = f.lexically_relative(d);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path SceneFiles::dataRootFor(const std::filesystem::path& file) {
    const std::filesystem::path data = gameDataDirectory();
    if (isInside(file, data)) return data;
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "a.json" has an empty parent path, so the current folder stands in.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::optional<engine::SceneInfo> SceneFiles::load(const std::filesystem::path& file, std::string& error) {
    engine::SceneLoader loader(dataRootFor(file));
    return loader.load(file, error);
}

bool SceneFiles::check(const std::filesystem::path& file, std::string& error) {
    engine::SceneLoader loader(dataRootFor(file));
    return loader.check(file, error);
}

}  // namespace citygame
