/*
 * Maps scene ids to object handles and object slots back to ids, and keeps template roots beside
 * the serial of the scene that was active when they were added. The constructor hooks the world's
 * scene-unload phase, and that hook prunes all three records. The static lookup turns a text
 * reference into an object, through the index for ids or through the world's root objects for
 * paths.
 */
#include "platform/scene/SceneObjectIndex.h"

#include "platform/core/World.h"

namespace engine {

SceneObjectIndex::SceneObjectIndex(World& world)
    : world_(world), hook_(world.addHook(FramePhase::SceneUnloaded, [this](float) { forgetUnloaded(); })) {}

// The hook captures this, so it has to go before the index does; the world must outlive the index.
SceneObjectIndex::~SceneObjectIndex() { world_.removeHook(FramePhase::SceneUnloaded, hook_); }

// A repeated id takes over the entry, so find() gives the object added last.
void SceneObjectIndex::add(const std::string& id, GameObject& object) {
    byId_[id] = Handle<GameObject>(&object);
    idBySlot_[object.slotId().key()] = id;
}

GameObject* SceneObjectIndex::find(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.get();
}

const std::string* SceneObjectIndex::idOf(const GameObject& object) const {
    auto it = idBySlot_.find(object.slotId().key());
    return it == idBySlot_.end() ? nullptr : &it->second;
}

void SceneObjectIndex::addTemplate(GameObject& root) {
    templates_.emplace_back(world_.activeSceneSerial(), Handle<GameObject>(&root));
}

// Runs while the unloading scene is still the active one.
void SceneObjectIndex::forgetUnloaded() {
    int unloading = world_.activeSceneSerial();
    std::erase_if(templates_, [&](auto& entry) {
        if (entry.first != unloading) return false;
        // The handle gives null if the root was already destroyed elsewhere.
        if (GameObject* root = entry.second.get()) world_.destroy(*root);
        return true;
    });
    std::erase_if(byId_, [](auto& entry) { return !entry.second; });
    idBySlot_.clear();
    // The reverse map is rebuilt from the surviving ids, so slots of vanished objects cannot
    // linger in it.
    for (auto& [id, handle] : byId_) idBySlot_[handle.id().key()] = id;
}

GameObject* SceneObjectIndex::lookup(World& world, std::string_view reference) {
    if (reference.empty()) return nullptr;
    if (reference.front() != '/') {
        if (reference.front() == '#') reference.remove_prefix(1);
        auto* index = world.findService<SceneObjectIndex>();
        return index ? index->find(reference) : nullptr;
    }
    std::string_view path = reference.substr(1);
    std::string_view rootName = path.substr(0, path.find('/'));
    // For "/Town/Shop/Door" the root name is "Town" and the rest "Shop/Door"; for "/Town" the rest
    // is empty and the root itself is the answer.
    std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
    for (GameObject* root : world.rootObjects()) {
        if (root->name() != rootName) continue;
        if (rest.empty()) return root;
        // Without a match below this root the loop goes on, since a later root may have the same
        // name.
        if (Transform* found = root->transform().find(rest)) return &found->gameObject();
    }
    return nullptr;
}

}  // namespace engine
