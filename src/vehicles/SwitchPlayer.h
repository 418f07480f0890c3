#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

// A boarding front end built on two character objects: at a vehicle's handle it swaps the on-foot character
// (player1) for the one that carries DriveVehicle (player2) and points the vehicle camera at the vehicle.
class SwitchPlayer : public engine::Component {
public:
    static engine::Handle<SwitchPlayer> instance;  // the first one that started

    engine::Handle<engine::GameObject> player1;
    engine::Handle<engine::GameObject> player2;
    engine::Handle<engine::GameObject> CameraObject;
    engine::Handle<engine::GameObject> DriveText;
    engine::Handle<engine::GameObject> outbutton;
    engine::Handle<engine::GameObject> helioutbutton;

    void start();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);

    void driveCar();
    void outOfCar();

private:
    engine::Handle<engine::GameObject> parent;  // the root of the vehicle whose handle was last entered
};
