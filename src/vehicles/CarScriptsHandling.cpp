/*
 * Swaps the two sets of objects at once and leaves the components and the body to a routine that
 * runs after a delay. EnableScripts(true) shows RealCarparts, hides DummyCar and starts
 * enablethings; false reverses each of these. Only the routine uses the handles that start fills,
 * so CarObjectToggle works before start has run.
 */
#include "vehicles/CarScriptsHandling.h"

#include "hub/CarComponents.h"
#include "platform/core/Registration.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/TrafficDriver.h"

namespace {
constexpr float enableDelaySeconds = 0.2f;
}

void CarScriptsHandling::start() {
    carDrive = gameObject().getComponent<engine::CarDrive>();
    trafficDriver = gameObject().getComponent<engine::TrafficDriver>();
    carComponents = gameObject().getComponent<CarComponents>();
    carBody = gameObject().getComponent<engine::Rigidbody>();
}

void CarScriptsHandling::EnableScripts(bool flag) {
    CarObjectToggle(flag);
    startRoutine(enablethings(flag));
}

void CarScriptsHandling::CarObjectToggle(bool flag) {
    for (auto& part : RealCarparts)
        if (engine::GameObject* o = part.get()) o->setActive(flag);
    for (auto& part : DummyCar)
        if (engine::GameObject* o = part.get()) o->setActive(!flag);
}

engine::Routine CarScriptsHandling::enablethings(bool flag) {
    co_await engine::WaitForSeconds(enableDelaySeconds);
    // A car made for a mission is told before it has started: take its parts now.
    if (!carDrive) start();
    carDrive->setEnabled(flag);
    carComponents->setEnabled(flag);
    trafficDriver->setEnabled(flag);
    // The body is kinematic exactly when the scripts are off, so forces do not move the car in its
    // dummy form.
    carBody->isKinematic = !flag;
}

DESCRIBE_COMPONENT(CarScriptsHandling) {
    engine::describe<CarScriptsHandling>("CarScriptsHandling")
        .FIELD(CarScriptsHandling, RealCarparts)
        .FIELD(CarScriptsHandling, DummyCar)
        .OP(CarScriptsHandling, EnableScripts)
        .OP(CarScriptsHandling, CarObjectToggle);
}
