#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/SceneFileSet.h"
#include "platform/scene/ScenePlan.h"

namespace engine {

// Checks a scene file and its includes through and through without making anything: object keys and
// values, ids, component types, every field value and reference. The result can be built at will.
class SceneValidator {
public:
    static std::optional<ScenePlan> plan(std::shared_ptr<const SceneFileSet> files, std::string& error);
};

}  // namespace engine
