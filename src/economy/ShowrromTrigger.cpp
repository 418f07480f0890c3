/*
 * Hides a list of cars at start and shows them when a body that counts as the player enters or
 * leaves the trigger volume. After start, only an outside call of EnableCars(false) hides them
 * again.
 */
#include "economy/ShowrromTrigger.h"

#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficDriver.h"

void ShowrromTrigger::start() { EnableCars(false); }

bool ShowrromTrigger::isPlayerTag(const engine::GameObject& body) const {
    return body.compareTag(Tag1) || body.compareTag(Tag2);
}

void ShowrromTrigger::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    const engine::TrafficDriver* driver = engine::TrafficDriver::find(body);
    // A body counts by its tag or by a traffic driver in Player status; the driver may be missing,
    // so it is tested before its status is read.
    if (isPlayerTag(body) || (driver && driver->status == engine::TrafficStatus::Player)) EnableCars(true);
}

void ShowrromTrigger::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    const auto* driver = body.getComponent<engine::TrafficDriver>();
    if (isPlayerTag(body) || (driver && driver->status == engine::TrafficStatus::Player)) EnableCars(true);
}

void ShowrromTrigger::EnableCars(bool v) {
    for (const auto& c : Cars) engine::setShown(c, v);
}

DESCRIBE_COMPONENT(ShowrromTrigger) {
    using T = ShowrromTrigger;
    engine::describe<T>("ShowrromTrigger")
        .FIELD(T, Cars)
        .FIELD(T, Tag1)
        .FIELD(T, Tag2)
        .FIELD(T, TagsToDetect)
        .OP(T, EnableCars);
}
