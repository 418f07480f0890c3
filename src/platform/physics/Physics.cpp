/*
 * Forwards ray queries to the current world's PhysicsWorld, looked up anew on each call; without a
 * world or that service, nothing is hit.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask) {
    if (!World::exists()) return false;
    const PhysicsWorld* physics = World::current().findService<PhysicsWorld>();
    // A miss leaves hit as the caller passed it.
    return physics && physics->raycast(origin, direction, maxDistance, hit, layerMask);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    if (!World::exists()) return {};
    const PhysicsWorld* physics = World::current().findService<PhysicsWorld>();
    // Direction is normalised there: (0,0,2) with maxDistance 5 reaches 5 units, not 10.
    return physics ? physics->raycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

}  // namespace engine
