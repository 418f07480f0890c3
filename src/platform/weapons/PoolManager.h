#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;

// Copies of originals (templates) that are hidden when handed back and shown again on the next request
// of the same original, so short-lived objects (shots, explosions, enemies) are not made anew each time.
class PoolManager : public Component {
public:
    // A free copy of the original placed at the pose and shown, or a new copy when none is free.
    GameObject& spawn(GameObject& original, Vec3 position, Quat rotation);
    // Hides a copy made by spawn and keeps it for reuse; any other object is destroyed.
    void release(GameObject& object);
    // Makes `count` hidden copies ahead of use.
    void prewarm(GameObject& original, int count);
    int freeCount(const GameObject& original) const;

private:
    std::vector<Handle<GameObject>>& freeList(const GameObject& original);
    GameObject& makeCopy(GameObject& original, Vec3 position, Quat rotation);

    std::unordered_map<std::uint64_t, std::vector<Handle<GameObject>>> free_;
};

}  // namespace engine
