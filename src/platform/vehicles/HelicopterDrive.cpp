/*
 * Flies a body from a set of held control codes. press() stores the codes as bits, and
 * fixedUpdate() reads them to run the engine force up or down, then turns that force into lift,
 * pushes and spin. The held set stays in effect until the next press(), so letting go of the
 * controls takes a call with an empty span.
 */
#include "platform/vehicles/HelicopterDrive.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void HelicopterDrive::start() { body_ = gameObject().getComponent<Rigidbody>(); }

void HelicopterDrive::press(std::span<const int> codes) {
    held_ = 0;
    for (int code : codes)
        if (code >= 0 && code < 8) held_ |= 1u << code;
}

// With engineForce 12, effectiveHeight 100 and mass 2, height 25 gives 12 x 0.75 x 2 = 18. An
// effectiveHeight of 0 or less gives no lift.
float HelicopterDrive::liftAt(float height, float mass) const {
    const float thinning = effectiveHeight > 0 ? std::clamp(height / effectiveHeight, 0.f, 1.f) : 1.f;
    return engineForce * (1 - thinning) * mass;
}

void HelicopterDrive::fixedUpdate() {
    Rigidbody* body = body_.get();
    if (!body) return;
    const float dt = Time::deltaTime();
    // Speed-up wins when both engine codes are held.
    if (held(0)) engineForce += engineStep * dt;
    else if (held(1)) engineForce -= engineStep * dt;
    else if (engineForce > idleEngineForce)
        engineForce = std::max(idleEngineForce, engineForce - 0.5f * engineStep * dt);
    else engineForce = std::min(idleEngineForce, engineForce + 0.5f * engineStep * dt);
    engineForce = std::clamp(engineForce, 0.f, maxEngineForce);

    const Transform& self = transform();
    const float lift = liftAt(self.position().y, body->mass);
    body->addForce({0, lift, 0});
    liftApplied.emit(lift);

    const float ahead = float(held(2)) - float(held(3));
    const float aside = float(held(5)) - float(held(4));
    if (ahead != 0 || aside != 0)
        body->addForce((self.forward() * (forwardForce * ahead) + self.right() * (sideForce * aside)) * body->mass);
    const float turn = float(held(7)) - float(held(6));
    // Holding both turn codes damps the spin toward zero, while holding neither leaves it alone.
    if (held(6) || held(7)) {
        Vec3 spin = body->angularVelocity;
        spin.y = lerp(spin.y, turn * turnSpeed, dt);
        body->angularVelocity = spin;
    }
}

}  // namespace engine
