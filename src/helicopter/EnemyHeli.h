#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class WeaponController;
}

// An enemy helicopter of the helicopter missions: it hovers where it was placed, turns to face the player
// (the helicopter the player flies, else the object tagged "Player") and, while the player is within range,
// fires its weapon every `fireInterval` seconds plus a seeded share of `fireJitter`, each shot off the line
// to the player by a seeded angle of up to `aimSpread` degrees up or down and to either side: close in it
// rarely misses, from afar it often does, so that a player who keeps moving or keeps off can outlast it.
class EnemyHeli : public engine::Component {
public:
    engine::Handle<engine::WeaponController> weapon;
    float range = 150;          // metres
    float turnSpeed = 40;       // degrees per second
    float fireInterval = 2.5f;  // seconds
    float fireJitter = 1.5f;    // seconds
    float aimSpread = 2;        // degrees

    void start();
    void update();

private:
    engine::GameObject* target();
    double nextShot_ = 0;
    engine::Handle<engine::GameObject> player_;
};
