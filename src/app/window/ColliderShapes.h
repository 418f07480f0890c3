#pragma once
#include <vector>

#include "app/window/Footprint.h"

namespace engine {
class GameObject;
}

namespace citygame {

// The footprints of the enabled colliders and renderers on one object (not its children); a renderer covers
// the unit box of its object's transform.
class ColliderShapes {
public:
    static void collect(const engine::GameObject& object, std::vector<Footprint>& out);
};

}  // namespace citygame
