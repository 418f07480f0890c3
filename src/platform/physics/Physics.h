#pragma once
#include <limits>
#include <vector>

#include "platform/physics/RaycastHit.h"

namespace engine {

// Queries against the physics of the running world.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest enabled solid shape (not a trigger) on a layer of layerMask that the ray from origin along
    // direction meets within maxDistance; a shape holding the origin is not hit.
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        int layerMask = kDefaultLayers);
    // Every such shape, nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultLayers);
};

}  // namespace engine
