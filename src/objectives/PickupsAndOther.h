#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"

namespace engine {
class Collider;
}

enum class PickUptype : std::int32_t { none = 0, Ring = 1, Coin = 2, Money = 3, Gernade = 4 };

// A pickup on a ramp or road. Every time the player's car drives in, the game slows down for a short jump
// while the camera widens and the overlay fades in, then narrows back; a pickup of kind Ring also pays coins.
// It stays in place and acts on every entry.
class PickupsAndOther : public engine::Component {
public:
    static constexpr float slowTimeScale = 0.2f;
    static constexpr float slowSeconds = 0.4f;  // of game time
    static constexpr float minFieldOfView = 60;
    static constexpr float maxFieldOfViewRate = 85;

    PickUptype pickUptype = PickUptype::none;
    int rewardAmout = 0;

    void start();
    void update();
    void onTriggerEnter(engine::Collider& other);

    engine::Routine slowMo();
    // One frame of the camera effect: widening (true) or narrowing (false).
    void CamFOV(bool widen);

    // 0 none, 1 widening, 2 narrowing.
    int camEffect() const { return DoCamEffect; }

private:
    engine::Handle<engine::Camera> cam;
    int DoCamEffect = 0;
};
