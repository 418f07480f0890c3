#pragma once
#include <array>

#include "helicopter/HeliSounds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {
class Rigidbody;
}
class greenArrowRotate;

// Flies the player's helicopter: an engine force that spins up and down, lift once that force passes the
// take-off threshold, a climb / hold / descend command, yaw through the body's angular velocity, a forward
// push, a visual body tilted for show, speed and altitude limits, and pitch and roll steered back to level.
// On while the player is aboard; off, the helicopter is an ordinary physics body.
class HeliController1 : public engine::Component {
public:
    bool EnableControls = true;
    bool MouseControl = false;
    float MaxHeight = 100;
    float MaxSpeed = 30;
    float moveSpeed = 500;
    float MaxAngle = 20;
    float _minAngle = 340;
    float MaxEngineForce = 15000;
    float CurEngineForce = 1300;
    float RotationSpeed = 1;
    float TiltSpeed = 1;
    float bodyTiltSpeed = 10;
    float bodyTiltBackSpeed = 2;
    float rayDistanceDown = 1.5f;
    float StabilizationForce = 1;
    engine::Handle<engine::GameObject> copterBody;
    std::array<float, 4> _input{0, 0, 0, 0};  // turn right, turn left, forward (signed with keys), backward
    bool _anyInput = false;
    engine::Vec3 _lastPos{0.f};
    engine::Handle<engine::Rigidbody> _body;
    bool touchDown = false;
    int verticalInput = 0;  // 1 climb, -1 descend, anything else hold
    float _forceToTakeOff = 0;
    bool _takeOff = false;
    engine::Handle<greenArrowRotate> MainRotator;
    engine::Handle<greenArrowRotate> TailRotator;
    HeliSounds heliSounds;

    void start();
    void onEnable();
    void onDisable();
    void update();
    void fixedUpdate();

    void SetVerticalInputValue(int no) { verticalInput = no; }
    float GetEngineForceValue() const { return CurEngineForce / MaxEngineForce; }
    void EngineSlowDown(float value);
    void RotateAround(float force);
    // 350 gives -10, 200 gives 200.
    static float ClampAngle(float angle);

    // The controller that is on now (the helicopter the player flies), if any.
    static HeliController1* flying();

private:
    void sampleInput();
    void steer(engine::Rigidbody& body, float dt);
};
