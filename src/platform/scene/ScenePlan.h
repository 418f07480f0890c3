#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathUtil.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/SceneFileSet.h"

namespace engine {

struct ComponentType;
class World;

// A scene file checked and laid out flat, ready to be built any number of times: every object of the
// scene and of its templates in file order (parents before their children), with its components.
class ScenePlan {
public:
    struct ComponentEntry {
        const ComponentType* type = nullptr;
        const nlohmann::json* entry = nullptr;  // {"type": ..., field: value...}
        std::string pointer;
    };
    struct ObjectEntry {
        std::string id, name, tag = "Untagged", path, pointer;
        int file = 0;
        int parent = -1;
        bool isTemplate = false;
        bool active = true;
        int layer = 0;
        Vec3 position{0.f};
        Quat rotation{kQuatIdentity};
        Vec3 scale{1.f};
        std::vector<ComponentEntry> components;
    };

    std::string name;
    int buildIndex = -1;
    std::shared_ptr<const SceneFileSet> sources;  // the documents the entries point into
    std::vector<ObjectEntry> objects;
    std::unordered_map<std::string, int> ids;  // object index by id

    // Reads every component field of every object into targets[i].components (one per component of
    // object i): stand-ins when checking, the real components when building. Returns the first error.
    bool readFields(std::vector<ReferenceTarget>& targets, bool checking, std::string& error) const;

    // Makes the objects in the world (templates in no scene); throws SceneError if a field cannot be set.
    void build(World& world) const;
};

}  // namespace engine
