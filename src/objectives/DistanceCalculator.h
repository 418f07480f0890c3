#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {
struct Collision;
}

// Sits on a car: how far the player has driven it and how often it has hit traffic. A distance mission
// enables it on the player's car and is judged from these two numbers. While the player drives the car it
// adds the way driven each frame and shows it on the HUD's distance label.
class DistanceCalculator : public engine::Component {
public:
    float distanceTravelled = 0;  // kilometres; never reset here
    int collisions = 0;           // hits with traffic since the counter was last enabled
    bool Hit = false;             // a collision with traffic is going on

    void start();
    void lateUpdate();
    void onCollisionEnter(const engine::Collision& collision);
    void onCollisionExit(const engine::Collision& collision);
    void onDisable();

private:
    engine::Vec3 lastPos{0.f};
};
