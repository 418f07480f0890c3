/*
 * Decides by tag first and looks up the traffic driver only for "otherVehicle", where the tag
 * cannot tell a car the player has taken from ordinary traffic.
 */
#include "objectives/PlayerBody.h"

#include "platform/core/GameObject.h"
#include "platform/traffic/TrafficDriver.h"

bool PlayerBody::isPlayerCar(const engine::GameObject& body) {
    if (body.compareTag("Vehicle")) return true;
    if (!body.compareTag("otherVehicle")) return false;
    const engine::TrafficDriver* driver = engine::TrafficDriver::find(body);
    return driver && driver->status == engine::TrafficStatus::Player;
}

bool PlayerBody::isCarOrOnFoot(const engine::GameObject& body) {
    return body.compareTag("PlayerTrigger") || isPlayerCar(body);
}
