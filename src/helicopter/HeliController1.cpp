/*
 * Flies a helicopter by forces on its rigid body, with an engine force that has to build up before
 * anything lifts. update samples the controls into _input once per frame; fixedUpdate then adjusts
 * the engine force, applies lift and, above the take-off threshold, calls steer for yaw, forward
 * thrust and levelling. The rigid body carries the real motion, while copterBody is a visual that
 * is tilted on top of it. Enabling the component makes it the one that flying returns, and the up
 * and down commands reach it through a GameKit hook.
 */
#include "helicopter/HeliController1.h"

#include <cmath>

#include "helicopter/greenArrowRotate.h"
#include "hub/GameKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

using engine::Input;
using engine::Vec3;

namespace {
// Set by onEnable and cleared by onDisable, so the helicopter enabled last is the one being flown.
engine::Handle<HeliController1> flyingNow;

// Pointer movement fills a channel pair only while it is small; larger movements leave both as they were.
void fromPointer(float m, float& positive, float& negative) {
    // A movement of 1.5 sets positive to 1.5 and leaves negative alone; only a movement of exactly
    // 0 clears both.
    if (m > 0 && m < 2) positive = m;
    else if (m < 0 && m > -2) negative = std::abs(m);
    else if (m == 0) positive = negative = 0;
}

float held(const char* key, const char* otherKey) { return Input::getKey(key) || Input::getKey(otherKey) ? 1.f : 0.f; }
}  // namespace

HeliController1* HeliController1::flying() { return flyingNow.get(); }

void HeliController1::start() {
    // Angles are compared in the range 0 to 360, so a tilt to the negative side lies near 360: a
    // MaxAngle of 25 gives a lower limit of 335.
    _minAngle = 360 - MaxAngle;
    _body = gameObject().getComponent<engine::Rigidbody>();
    CurEngineForce = 1300;
    // Gives the first physics step a valid earlier position, from which it works out how far the
    // helicopter sank.
    _lastPos = transform().position();
}

void HeliController1::onEnable() {
    flyingNow = this;
    if (greenArrowRotate* rotor = MainRotator.get()) rotor->setEnabled(true);
    if (greenArrowRotate* rotor = TailRotator.get()) rotor->setEnabled(true);
    if (engine::AudioSource* engine = heliSounds.IdleEngine.get()) engine->play();
}

void HeliController1::onDisable() {
    // Clears the handle only if it still points here. When another helicopter was enabled in the
    // meantime, disabling this one must not unregister it.
    if (flyingNow.get() == this) flyingNow.reset();
    if (greenArrowRotate* rotor = MainRotator.get()) rotor->setEnabled(false);
    if (greenArrowRotate* rotor = TailRotator.get()) rotor->setEnabled(false);
    if (engine::AudioSource* engine = heliSounds.IdleEngine.get()) engine->stop();
}

void HeliController1::update() {
    if (EnableControls) sampleInput();
}

// Channels 0 and 1 are the two sideways directions, 2 and 3 the forward pair. With keys, channel 2
// carries both directions by its sign and channel 3 is not written.
void HeliController1::sampleInput() {
    if (MouseControl) {
        fromPointer(Input::getAxis("Mouse X"), _input[0], _input[1]);
        fromPointer(Input::getAxis("Mouse Y"), _input[2], _input[3]);
    } else {
        _input[0] = held("Keypad6", "L");
        _input[1] = held("Keypad4", "J");
        _input[2] = Input::getAxis("Vertical");
    }
    _anyInput = _input[0] > 0 || _input[1] > 0 || _input[2] > 0 || _input[3] > 0;
}

void HeliController1::EngineSlowDown(float value) {
    // value is the share of MaxEngineForce lost per second, and the loss stops at about 75
    // percent. With a maximum of 2000 and a value of 0.5, the force falls by 1000 per second until
    // it reaches about 1500.
    if (CurEngineForce > 0.75f * MaxEngineForce) CurEngineForce -= engine::Time::deltaTime() * MaxEngineForce * value;
}

void HeliController1::RotateAround(float force) {
    engine::Rigidbody* body = _body.get();
    if (!body || CurEngineForce <= 0) return;
    const Vec3 w = body->angularVelocity;
    // Only the yaw rate moves, towards a target scaled by the engine's share of its full force: at
    // half force and a force argument of 2 the target is -1.
    body->angularVelocity =
        engine::lerp(w, Vec3{w.x, -(CurEngineForce / MaxEngineForce) * force, w.z}, engine::Time::deltaTime());
}

float HeliController1::ClampAngle(float angle) {
    const float a = std::abs(angle);
    // Maps 350 to -10 and leaves 20 as it is, so tilts to both sides can be compared with
    // MaxAngle. It expects angles from 0 to 360, since a negative input loses its sign.
    return a > 270 ? a - 360 : a;
}

void HeliController1::fixedUpdate() {
    engine::Rigidbody* bodyPtr = _body.get();
    if (!bodyPtr) return;
    engine::Rigidbody& body = *bodyPtr;
    engine::Transform& self = transform();
    engine::Transform* visual = copterBody ? &copterBody->transform() : nullptr;
    const float dt = engine::Time::deltaTime();

    engine::RaycastHit hit;
    touchDown = engine::Physics::raycast(self.position(), {0, -1, 0}, rayDistanceDown, hit);
    // On the ground the visual loses its pitch and roll but keeps its heading.
    if (touchDown && visual) visual->setLocalEulerAngles({0, visual->localEulerAngles().y, 0});

    _forceToTakeOff = 0.3f * MaxEngineForce;
    // Decided from the force left by earlier steps. The changes below count for the next decision,
    // so lift and steering in one step agree on whether the helicopter is airborne.
    _takeOff = CurEngineForce > _forceToTakeOff;
    CurEngineForce -= 0.6f * dt;

    if (EnableControls) {
        if (verticalInput == 0 && _takeOff) {
            const float h = 0.9f * MaxEngineForce;
            // Without a climb or sink command the force is driven towards 90 percent of the
            // maximum. With a maximum of 1000 and a step of 0.02 seconds it moves by 18 per step
            // and ends up swinging around 900.
            CurEngineForce += CurEngineForce > h ? -h * dt : h * dt;
        }
        if (verticalInput == 1) {
            CurEngineForce += 0.8f * MaxEngineForce * dt;
            if (_takeOff) {
                const float sink = _lastPos.y - self.position().y;
                // Height lost since the last step adds lift, which brakes a fall when the climb
                // begins: a drop of 0.1 gives 500 extra. A rising helicopter gets none.
                const float s = sink > 0 ? 5000 * sink : 0;
                body.addForce({0, s + 0.8f * CurEngineForce, 0});
            }
        } else if (verticalInput == -1) {
            CurEngineForce += -0.05f * MaxEngineForce * dt;
            if (_takeOff) body.addForce({0, -0.2f * CurEngineForce, 0});
        } else if (_takeOff) {
            // Scaling by mass gives the same upward acceleration of 9.75 to a light and a heavy
            // helicopter.
            body.addForce({0, body.mass * 9.75f, 0});
        }
    } else {
        // With the controls off the engine runs down by 30 percent of its maximum per second, from
        // full force to nothing in about 3.3 seconds.
        CurEngineForce -= _forceToTakeOff * dt;
    }
    // The limits come after all the changes above, so the force kept for the next step stays
    // between 0 and MaxEngineForce.
    if (CurEngineForce <= 0) CurEngineForce = 0;
    if (CurEngineForce >= MaxEngineForce) CurEngineForce = MaxEngineForce;

    if (_takeOff) steer(body, dt);

    Vec3 position = self.position();
    if (position.y > MaxHeight) {
        // A soft ceiling: each step takes away 1 percent of the excess, so 10 units too high is
        // lowered by 0.1.
        position.y = engine::lerp(position.y, MaxHeight, 0.01f);
        self.setPosition(position);
    }
    // Stored after the ceiling correction, so that the next step does not take that correction for
    // sinking.
    _lastPos = self.position();
}

void HeliController1::steer(engine::Rigidbody& body, float dt) {
    engine::Transform& self = transform();
    engine::Transform* visual = copterBody ? &copterBody->transform() : nullptr;

    if (EnableControls && !touchDown) {
        const float x = Input::getAxis("Horizontal");
        Vec3& w = body.angularVelocity;
        if (x > 0.5f) {
            w = engine::lerp(w, Vec3{w.x, RotationSpeed, w.z}, dt);
            // The rigid body yaws while only the visual banks. With a MaxAngle of 25, a roll of
            // 340 reads as -20 and may go on; 334 reads as -26 and stops.
            if (visual && ClampAngle(visual->eulerAngles().z) > -MaxAngle) visual->rotate({0, 0, -bodyTiltSpeed * dt});
        } else if (x < -0.5f) {
            w = engine::lerp(w, Vec3{w.x, -RotationSpeed, w.z}, dt);
            if (visual && ClampAngle(visual->eulerAngles().z) < MaxAngle) visual->rotate({0, 0, bodyTiltSpeed * dt});
        } else if (x > -0.5f && x < 0.5f) {
            // With the stick near the centre the turn dies away, faster the larger
            // StabilizationForce is, and the visual rolls back to level.
            w = engine::lerp(w, Vec3{w.x, 0, w.z}, dt * StabilizationForce);
            if (visual) {
                const Vec3 e = visual->localEulerAngles();
                visual->setLocalEulerAngles({e.x, 0, engine::lerpAngle(e.z, 0, dt * bodyTiltBackSpeed)});
            }
        }
    }

    if (!touchDown) {
        const float f = _input[2];
        body.addForce(self.forward() * (moveSpeed * f * dt), engine::ForceMode::Acceleration);
        if (f > 0.3f) {
            // Forward flight tips the visual 10 degrees less than banking does: with a MaxAngle of
            // 25 the pitch stops at about 15.
            if (visual && ClampAngle(visual->eulerAngles().x) < MaxAngle - 10)
                visual->rotate({bodyTiltSpeed * dt, 0, 0});
        } else if (f < -0.3f) {
            if (visual && ClampAngle(visual->eulerAngles().x) > -(MaxAngle - 10))
                visual->rotate({-bodyTiltSpeed * dt, 0, 0});
        } else if (visual) {
            const Vec3 e = visual->localEulerAngles();
            visual->setLocalEulerAngles({engine::lerpAngle(e.x, 0, dt * bodyTiltBackSpeed), 0, e.z});
        }
    }

    // Caps the speed but keeps the direction. A speed above a limit of 0 or more cannot be zero,
    // so the vector can be normalized.
    if (body.speed() > MaxSpeed) body.velocity = glm::normalize(body.velocity) * MaxSpeed;

    Vec3& w = body.angularVelocity;
    const Vec3 euler = self.localEulerAngles();
    const float p = euler.x;
    const float r = euler.z;
    const Vec3 right = self.right();
    const Vec3 forward = self.forward();
    const float g = TiltSpeed * p * StabilizationForce * 0.01f;
    // With a MaxAngle of 25, pitches between 25 and 180 and between 180 and 335 are turned back
    // from opposite sides; the band around level is left free. Roll is handled the same way below.
    if (MaxAngle < p && p < 180) w = engine::lerp(w, -right * g, dt);
    else if (p < _minAngle && p > 180) w = engine::lerp(w, right * g, dt);
    const float gr = TiltSpeed * r * StabilizationForce * 0.01f;
    if (MaxAngle < r && r < 180) w = engine::lerp(w, -forward * gr, dt);
    else if (r < _minAngle && r > 180) w = engine::lerp(w, forward * gr, dt);

    if (_input[0] == 0 && _input[1] == 0) {
        // Without sideways input the body levels itself, faster the more it leans: a roll of 350
        // aims at a rate of 1 about the forward axis, a roll of 10 at 1 the other way.
        if (180 < r && r < 360) w = engine::lerp(w, forward * ((360 - r) * 0.1f), dt);
        else if (0 < r && r < 180) w = engine::lerp(w, -forward * (r * 0.1f), dt);
    }
    if (_input[2] == 0 && _input[3] == 0) {
        if (180 < p && p < 360) w = engine::lerp(w, right * ((360 - p) * 0.1f), dt);
        else if (0 < p && p < 180) w = engine::lerp(w, -right * (p * 0.1f), dt);
    }
    // Without input the helicopter coasts to a halt, losing about a fifth of its velocity per
    // second.
    if (!_anyInput) body.velocity = engine::lerp(body.velocity, Vec3{0.f}, 0.2f * dt);
}

DESCRIBE_COMPONENT(HeliController1) {
    engine::describe<HeliController1>("HeliController1")
        .FIELD(HeliController1, EnableControls)
        .FIELD(HeliController1, MouseControl)
        .FIELD(HeliController1, MaxHeight)
        .FIELD(HeliController1, MaxSpeed)
        .FIELD(HeliController1, moveSpeed)
        .FIELD(HeliController1, MaxAngle)
        .FIELD(HeliController1, _minAngle)
        .FIELD(HeliController1, MaxEngineForce)
        .FIELD(HeliController1, CurEngineForce)
        .FIELD(HeliController1, RotationSpeed)
        .FIELD(HeliController1, TiltSpeed)
        .FIELD(HeliController1, bodyTiltSpeed)
        .FIELD(HeliController1, bodyTiltBackSpeed)
        .FIELD(HeliController1, rayDistanceDown)
        .FIELD(HeliController1, StabilizationForce)
        .FIELD(HeliController1, copterBody)
        .FIELD(HeliController1, _anyInput)
        .FIELD(HeliController1, touchDown)
        .FIELD(HeliController1, verticalInput)
        .FIELD(HeliController1, _forceToTakeOff)
        .FIELD(HeliController1, _takeOff)
        .FIELD(HeliController1, MainRotator)
        .FIELD(HeliController1, TailRotator)
        .FIELD(HeliController1, heliSounds)
        .OP(HeliController1, SetVerticalInputValue)
        .OP(HeliController1, EngineSlowDown)
        .OP(HeliController1, RotateAround);
}

RESET_STATICS(HeliController1) { flyingNow.reset(); }

// The control panel's up and down buttons steer the helicopter being flown.
INSTALL_STATICS(HeliController1) {
    GameKit::hooks.setHelicopterVertical = [](int command) {
        // The helicopter is looked up on each command, so the buttons follow whichever one is
        // being flown; with none, the command is dropped.
        if (HeliController1* heli = HeliController1::flying()) heli->SetVerticalInputValue(command);
    };
}
