#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class GameObject;
class World;

// The world's record of what scene files made: objects by their file id (for "#id" references in
// scripts and for writing references back), and the templates each scene brought, which go when
// that scene unloads.
class SceneObjectIndex {
public:
    explicit SceneObjectIndex(World& world);
    ~SceneObjectIndex();
    SceneObjectIndex(const SceneObjectIndex&) = delete;
    SceneObjectIndex& operator=(const SceneObjectIndex&) = delete;

    void add(const std::string& id, GameObject& object);
    GameObject* find(std::string_view id) const;
    const std::string* idOf(const GameObject& object) const;
    // A template root made for the scene being built.
    void addTemplate(GameObject& root);

    // "#id", "/Root/Child" (inactive objects included) or a bare id; null when nothing matches.
    static GameObject* lookup(World& world, std::string_view reference);

private:
    void forgetUnloaded();

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    World& world_;
    int hook_;
    std::unordered_map<std::string, Handle<GameObject>, TextHash, std::equal_to<>> byId_;
    std::unordered_map<std::uint64_t, std::string> idBySlot_;
    std::vector<std::pair<int, Handle<GameObject>>> templates_;  // scene serial, root
};

}  // namespace engine
