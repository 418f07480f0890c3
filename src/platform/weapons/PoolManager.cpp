/*
 * Recycles copies of templates through one free list per original, keyed by the original's slot
 * id. spawn() takes from the list and falls back to makeCopy(), while release() hides a copy and
 * puts it back. The inPool_ flag on the copy's ObjectPool tells whether it is waiting in a list,
 * and both sides must keep it in step with that list.
 */
#include "platform/weapons/PoolManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/weapons/ObjectPool.h"

namespace engine {

// Looking up an unknown original creates its empty list, which is why the const freeCount() uses
// find() instead.
std::vector<Handle<GameObject>>& PoolManager::freeList(const GameObject& original) {
    return free_[original.slotId().key()];
}

GameObject& PoolManager::makeCopy(GameObject& original, Vec3 position, Quat rotation) {
    GameObject& copy = world().instantiate(original, position, rotation);
    ObjectPool* member = copy.getComponent<ObjectPool>();
    if (!member) member = &copy.addComponent<ObjectPool>();
    member->original = &original;
    member->manager = this;
    member->inPool_ = false;
    return copy;
}

GameObject& PoolManager::spawn(GameObject& original, Vec3 position, Quat rotation) {
    auto& list = freeList(original);
    while (!list.empty()) {
        GameObject* reused = list.back().get();
        list.pop_back();
        // A waiting copy may have been destroyed meanwhile; its dead handle is dropped and the
        // search goes on.
        if (!reused) continue;
        reused->transform().setPositionAndRotation(position, rotation);
        // The flag is cleared before activation, since returnToPool() ignores an object still
        // marked as pooled.
        if (ObjectPool* member = reused->getComponent<ObjectPool>()) member->inPool_ = false;
        reused->setActive(true);
        return *reused;
    }
    return makeCopy(original, position, rotation);
}

void PoolManager::release(GameObject& object) {
    ObjectPool* member = object.getComponent<ObjectPool>();
    GameObject* original = member ? member->original.get() : nullptr;
    // Without a live original there is no list to file the copy under, so it is destroyed.
    if (!member || member->manager.get() != this || !original) {
        world().destroy(object);
        return;
    }
    // A second release would list the object twice and hand it to two users.
    if (member->inPool_) return;
    member->inPool_ = true;
    member->cancelInvoke("returnToPool");
    object.setActive(false);
    freeList(*original).emplace_back(&object);
}

// Adds `count` copies on top of those already free; zero or less adds none.
void PoolManager::prewarm(GameObject& original, int count) {
    for (int i = 0; i < count; ++i)
        release(makeCopy(original, original.transform().position(), original.transform().rotation()));
}

int PoolManager::freeCount(const GameObject& original) const {
    auto it = free_.find(original.slotId().key());
    if (it == free_.end()) return 0;
    return int(std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return bool(h); }));
}

}  // namespace engine
