#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class CarDrive;
class Rigidbody;
class TrafficDriver;
}  // namespace engine
class CarComponents;

// Switches a parked car between its cheap stand-still form (the dummy body) and its drivable form (the real
// parts, then, 0.2 seconds later, its drive, record and traffic driver components and its physics).
class CarScriptsHandling : public engine::Component {
public:
    engine::Handle<engine::CarDrive> carDrive;
    engine::Handle<engine::TrafficDriver> trafficDriver;
    engine::Handle<CarComponents> carComponents;
    engine::Handle<engine::Rigidbody> carBody;
    std::vector<engine::Handle<engine::GameObject>> RealCarparts;
    std::vector<engine::Handle<engine::GameObject>> DummyCar;

    void start();

    void EnableScripts(bool flag);
    void CarObjectToggle(bool flag);
    engine::Routine enablethings(bool flag);
};
