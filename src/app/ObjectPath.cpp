/*
 * Resolves a path to a live object: "#id" through the world's object index, "/a/b" by names from
 * the root objects down. The search by name also records how many names it matched; find ignores
 * that figure, and explainMissing repeats the search to learn which part of the path failed.
 */
#include "app/ObjectPath.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneObjectIndex.h"

namespace citygame {

namespace {

// "/Hub/Door" gives "Hub" and "Door", a trailing slash adds an empty last name, and an empty path
// gives no names. The views point into path, so its text must outlive them.
std::vector<std::string_view> splitNames(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t pos = 1;  // after the leading '/'
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        names.push_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return names;
}

bool live(const engine::GameObject& o) { return !o.destroyed() && o.inWorld(); }

// The object below `from` (or among the roots) that completes names[depth...], depth first.
engine::GameObject* descend(const std::vector<engine::GameObject*>& candidates,
                            const std::vector<std::string_view>& names, std::size_t depth, std::size_t& deepest) {
    for (engine::GameObject* o : candidates) {
        // Siblings may share a name, so a branch that fails doesn't end the search: with two roots
        // named A, of which only the second has a child B, "/A/B" still finds that B.
        if (!live(*o) || o->name() != names[depth]) continue;
        // The maximum over all branches tried, so backing out of one doesn't lower it.
        deepest = std::max(deepest, depth + 1);
        if (depth + 1 == names.size()) return o;
        std::vector<engine::GameObject*> children;
        for (engine::Transform* t : o->transform().children()) children.push_back(&t->gameObject());
        if (engine::GameObject* found = descend(children, names, depth + 1, deepest)) return found;
    }
    return nullptr;
}

engine::GameObject* findByName(const engine::World& world, std::string_view path, std::size_t& deepest) {
    deepest = 0;
    auto names = splitNames(path);
    if (names.empty()) return nullptr;
    return descend(world.rootObjects(), names, 0, deepest);
}

engine::GameObject* findById(const engine::World& world, std::string_view id) {
    auto* index = world.findService<engine::SceneObjectIndex>();
    // A world without the index service is treated like an unknown id.
    engine::GameObject* found = index ? index->find(id) : nullptr;
    return found && live(*found) ? found : nullptr;
}

}  // namespace

engine::GameObject* ObjectPath::find(const engine::World& world, std::string_view path) {
    // The size tests make a bare "#" or "/" find nothing.
    if (path.size() > 1 && path[0] == '#') return findById(world, path.substr(1));
    if (path.size() > 1 && path[0] == '/') {
        std::size_t deepest = 0;
        return findByName(world, path, deepest);
    }
    return nullptr;
}

std::string ObjectPath::explainMissing(const engine::World& world, std::string_view path) {
    if (path.size() > 1 && path[0] == '#') return "no object with the id '" + std::string(path.substr(1)) + "'";
    std::size_t deepest = 0;
    findByName(world, path, deepest);
    auto names = splitNames(path);
    // Also keeps names[deepest] below in range. For "/Hub/Door" with only Hub present, deepest is
    // 1 and the message reads "/Hub has no child named 'Door'".
    if (deepest >= names.size()) return "it is there";
    if (deepest == 0) return "no object named '" + std::string(names.empty() ? "" : names[0]) + "' at the top";
    std::string found;
    for (std::size_t i = 0; i < deepest; ++i) found += "/" + std::string(names[i]);
    return found + " has no child named '" + std::string(names[deepest]) + "'";
}

}  // namespace citygame
