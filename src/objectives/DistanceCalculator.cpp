/*
 * Adds up the way a car moves between frames while the player drives it, and counts its hits with
 * traffic. start sets the first reference point, and lateUpdate measures from it and then moves it
 * on. The collision callbacks work apart from that and keep only the count and the Hit flag.
 */
#include "objectives/DistanceCalculator.h"

#include <cstdio>

#include "hub/GameKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficDriver.h"

void DistanceCalculator::start() { lastPos = transform().position(); }

void DistanceCalculator::lateUpdate() {
    const engine::TrafficDriver* driver = engine::TrafficDriver::find(gameObject());
    if (!driver || driver->status != engine::TrafficStatus::Player) return;
    const engine::Vec3 position = transform().position();
    // The straight line between two frames, turned from metres into kilometres: a step of 5 adds
    // 0.005. The label has one decimal, so it changes about every 100 metres.
    distanceTravelled += glm::length(position - lastPos) / 1000.f;
    char text[64];
    std::snprintf(text, sizeof text, "Distance Travelled %.1f Km", double(distanceTravelled));
    GameKit::showDistanceText(text);
    lastPos = position;
}

void DistanceCalculator::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag("otherVehicle")) return;
    Hit = true;
    // Counted when the contact begins, so a long scrape along one car is a single hit.
    ++collisions;
}

void DistanceCalculator::onCollisionExit(const engine::Collision&) { Hit = false; }

void DistanceCalculator::onDisable() { collisions = 0; }

DESCRIBE_COMPONENT(DistanceCalculator) {
    engine::describe<DistanceCalculator>("DistanceCalculator")
        .FIELD(DistanceCalculator, distanceTravelled)
        .FIELD(DistanceCalculator, collisions)
        .FIELD(DistanceCalculator, Hit);
}
