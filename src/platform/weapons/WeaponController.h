#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class GameObject;

// Launches shots: each one is a copy of the `projectile` template at the `muzzle` (the controller's own
// object without one), tagged "Bullet", flying forward (see Projectile). Copies come through the weapon
// system's pool while it exists.
class WeaponController : public Component {
public:
    Handle<GameObject> projectile;
    Handle<GameObject> muzzle;
    int damage = 10;
    float speed = 80;
    float lifeTime = 3;

    // The shot launched, or nullptr without a projectile template.
    GameObject* launchShot();
    // The same, for buttons and messages.
    void fire() { launchShot(); }
};

}  // namespace engine
