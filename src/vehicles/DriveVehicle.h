#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The player's boarding logic and the mission code's way to ask about the player's vehicle.
// So far it carries what the mission manager asks: whether the player sits in a vehicle, and the car's arrow.
class DriveVehicle : public engine::Component {
public:
    static engine::Handle<DriveVehicle> driveVehicle;

    bool invehicle = false;  // the player sits in a car or the helicopter

    void start();

    // Points the car's arrow at the target (flag true) or hides it (no target, flag false). The arrow and
    // its timed routine come with car boarding; until then there is no arrow to point.
    static void ShowCarArrow(engine::Handle<engine::GameObject> target, bool flag);
};
