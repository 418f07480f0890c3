/*
 * Finds the main camera by two searches, tagged objects first and then the whole world, afresh on
 * each call with no result kept.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"

namespace engine {

Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    World& world = World::current();
    for (GameObject* o : world.findAllWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return world.findFirstOfType<Camera>([](Camera& c) { return c.isActiveAndEnabled(); });
}

}  // namespace engine
