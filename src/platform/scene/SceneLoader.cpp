/*
 * Turns a scene file, or text given in its place, into a SceneInfo: its build index, its name and
 * a function that builds it into a World. Loading and checking share one private read, which
 * gathers the files, then plans the scene, and stops at the first step that fails with the error
 * set. No world is touched until the caller runs the returned function.
 */
#include "platform/scene/SceneLoader.h"

#include <memory>

#include "platform/core/Registration.h"
#include "platform/scene/SceneValidator.h"

namespace engine {

SceneLoader::SceneLoader(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {
    registerEngineComponents();
    Registration::describeAll();
}

std::optional<SceneInfo> SceneLoader::load(const std::filesystem::path& file, std::string& error) const {
    return read(file, std::nullopt, error);
}

std::optional<SceneInfo> SceneLoader::loadFromString(std::string_view text, const std::filesystem::path& virtualPath,
                                                     std::string& error) const {
    return read(virtualPath, text, error);
}

bool SceneLoader::check(const std::filesystem::path& file, std::string& error) const {
    return read(file, std::nullopt, error).has_value();
}

std::optional<SceneInfo> SceneLoader::read(const std::filesystem::path& file, std::optional<std::string_view> text,
                                           std::string& error) const {
    auto files = SceneFileSet::read(dataRoot_, file, text, error);
    if (!files) return std::nullopt;
    auto plan = SceneValidator::plan(std::make_shared<const SceneFileSet>(std::move(*files)), error);
    if (!plan) return std::nullopt;
    auto shared = std::make_shared<const ScenePlan>(std::move(*plan));
    // The function shares ownership of the plan, so it stays valid after this call returns.
    return SceneInfo{shared->buildIndex, shared->name, [shared](World& world) { shared->build(world); }};
}

}  // namespace engine
