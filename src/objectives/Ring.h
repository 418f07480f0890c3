#pragma once
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

// A ring of the helicopter's ring course. Each pass shows a ring score on the coin display (the balance the
// ring read when it started plus 50 per pass); the balance itself is never changed.
class Ring : public engine::Component {
public:
    static constexpr int pointsPerPass = 50;
    static constexpr float hideDelaySeconds = 1;

    void start();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);

private:
    int score = 0;
};
