#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace citygame {

// Finds the object a scenario names: "/Root/Child/..." by object names among the objects of the loaded
// scenes and the surviving ones (inactive objects included, templates and destroyed objects not), or "#id"
// by the id it has in its scene file. Where names repeat, the first one (roots in creation order, children
// in their order) whose children complete the path wins.
class ObjectPath {
public:
    static engine::GameObject* find(const engine::World& world, std::string_view path);
    // Why find() found nothing: the longest part of the path that does exist, or the unknown id.
    static std::string explainMissing(const engine::World& world, std::string_view path);
};

}  // namespace citygame
