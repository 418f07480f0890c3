#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;
struct Collision;

// A shot in flight. It flies straight along its forward at `speed` on its body; on its first collision with
// something other than its shooter or another shot it sends "ApplyDamage" with `damage` to the object hit (to
// the body's object when the shape's own object has no receiver) and is removed. Shots pass through each
// other on their lines. Unspent, it is removed after `lifeTime`.
class Projectile : public Component {
public:
    int damage = 10;
    float speed = 80;
    float lifeTime = 3;
    Handle<GameObject> shooter;

    void onEnable();
    void update();
    void onCollisionEnter(const Collision& collision);

    // Starts the flight from where the shot stands now.
    void launch();

private:
    float age_ = 0;
    bool spent_ = false;
    Vec3 flight_{0.f};  // the velocity it was launched with
};

}  // namespace engine
