#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
struct Collision;
}

// A barrier of a barrier mission, worn down by the bullets of the car's turret. Only a hit that takes the
// health to exactly 0 breaks it: the break effect is left where it stood, the count goes up, the next barrier
// of the mission is shown and this one hidden (which restores its health). A damagerate that does not divide
// totalHealth never breaks it; `citygame check` warns of such a barrier.
class Barries : public engine::Component {
public:
    bool Shootable = false;  // true: bullets do no damage
    int damagerate = 25;
    int totalHealth = 100;
    engine::Handle<engine::GameObject> Effect;

    void onEnable();
    void onDisable();
    void onCollisionEnter(const engine::Collision& collision);

    int health() const { return CurentHealth; }
    // The barrier can be broken: its damage divides its health (and wears it down at all).
    bool canBreak() const { return damagerate > 0 && totalHealth > 0 && totalHealth % damagerate == 0; }

private:
    void takeDamage(int amount);
    int CurentHealth = 100;
};
