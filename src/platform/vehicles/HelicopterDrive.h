#pragma once
#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Signal.h"

namespace engine {

class Rigidbody;

// The helicopter controller of the vehicle-physics package, flown by control codes: 0 speed up, 1 speed
// down, 2 forward, 3 back, 4 left, 5 right, 6 turn left, 7 turn right (press() takes the codes held now; a
// key panel reports them every physics step). Every physics step, on the body of its object:
// - the engine force runs up by `engineStep` a second while speed-up is held, down by the same while
//   speed-down is held, and otherwise back toward `idleEngineForce` at half that rate, within 0 and
//   `maxEngineForce` (force per unit of mass);
// - the lift step: lift = engine force x (1 - height / `effectiveHeight`, clamped to 0..1) x mass, pushed up,
//   then raised to `liftApplied` with that lift (the thinner air up high carries less);
// - forward, back and sideways pushes of `forwardForce` and `sideForce` per unit of mass along its own axes,
//   and turning toward `turnSpeed` radians a second about the world's up while a turn code is held.
// Nothing is random; the same codes give the same flight.
class HelicopterDrive : public Component {
public:
    float maxEngineForce = 12;  // per unit of mass
    float idleEngineForce = 0;
    float engineStep = 6;  // per second
    float effectiveHeight = 100;
    float forwardForce = 6;  // per unit of mass
    float sideForce = 3;
    float turnSpeed = 1;  // radians per second
    float engineForce = 0;

    Signal<float> liftApplied;  // the lift force of this step

    void start();
    void fixedUpdate();

    void press(std::span<const int> codes);
    bool held(int code) const { return code >= 0 && code < 8 && (held_ & (1u << code)); }
    // The lift force the engine gives at that height for that mass.
    float liftAt(float height, float mass) const;

private:
    Handle<Rigidbody> body_;
    std::uint32_t held_ = 0;
};

}  // namespace engine
