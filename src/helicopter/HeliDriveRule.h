#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ControlPanel;
namespace engine {
class HelicopterDrive;
}

// Joins the helicopter key panel to the vehicle-physics package's helicopter controller on the same object:
// the codes the panel's KeyPressed reports every physics step fly the package's HelicopterDrive while the
// player flies this helicopter (its HeliController1 is the one on), and nothing otherwise. And the
// game's one rule on that controller: in every lift step, a lift force above `armingLift` while an in-car or
// helicopter mission runs (InCarMission) shows the mission HUD's fire button, shows the weapon turret of the
// helicopter record on the root of the traffic's player point (the vehicle the player is in) and enables the
// turret mover there.
class HeliDriveRule : public engine::Component {
public:
    static constexpr float armingLift = 2000;

    void start();
    void onDestroy();

    // The rule, for one lift step.
    static void onLift(float liftForce);

private:
    engine::Handle<ControlPanel> panel_;
    engine::Handle<engine::HelicopterDrive> drive_;
    int keysListener_ = 0;
    int liftListener_ = 0;
};
