#include "app/Steering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/RunContext.h"
#include "helicopter/HeliController1.h"
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficDriver.h"

namespace citygame {

namespace {

enum class Controlled { Nothing, OnFoot, Car, Helicopter };

struct Player {
    Controlled kind = Controlled::Nothing;
    engine::GameObject* body = nullptr;
};

// What the player controls now: the helicopter they fly, the car they drive, else the on-foot character that
// takes the axes.
Player controlledNow(engine::World& world) {
    if (HeliController1* heli = HeliController1::flying()) return {Controlled::Helicopter, &heli->gameObject()};
    if (engine::TrafficDriver* driver = engine::TrafficDriver::playerDriven(world))
        if (driver->gameObject().activeInHierarchy()) return {Controlled::Car, &driver->gameObject()};
    for (engine::OnFootCharacter* character : world.findObjectsOfType<engine::OnFootCharacter>()) {
        auto* control = character->gameObject().getComponent<engine::OnFootUserControl>();
        if (character->isActiveAndEnabled() && control && control->isActiveAndEnabled())
            return {Controlled::OnFoot, &character->gameObject()};
    }
    return {};
}

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

// The window's keys and axes, as held for a car: W forward, S back, A left, D right.
void holdCarKeys(bool forward, bool back, bool left, bool right) {
    engine::Input::setKey("W", forward);
    engine::Input::setKey("S", back);
    engine::Input::setKey("A", left);
    engine::Input::setKey("D", right);
    engine::Input::setAxis("Vertical", float(forward) - float(back));
    engine::Input::setAxis("Horizontal", float(right) - float(left));
}

void letGo() {
    holdCarKeys(false, false, false, false);
    engine::Input::setKey("Space", false);
    engine::Input::setKey("C", false);
}

constexpr float cruiseHeight = 40;  // metres: above the plaza's buildings and the pad's surroundings
constexpr float landingRadius = 6;  // metres from the target where the pilot stops and comes down

float signedAngleTo(const engine::GameObject& body, engine::Vec3 toTarget) {
    const engine::Vec3 heading = flat(body.transform().forward());
    return std::atan2(heading.z * toTarget.x - heading.x * toTarget.z, heading.x * toTarget.x + heading.z * toTarget.z);
}

// At the helicopter's controls: climb to a safe height, turn toward the target, fly at it, brake short of it,
// then come down slowly onto it. Space climbs, C descends; the sticks turn and push forward or back.
void flyToward(const Player& player, engine::Vec3 toTarget) {
    const engine::Transform& self = player.body->transform();
    const engine::Rigidbody* body = player.body->getComponent<engine::Rigidbody>();
    const engine::Vec3 velocity = body ? body->velocity : engine::Vec3{0.f};
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    const float height = self.position().y;
    const float angle = signedAngleTo(*player.body, toTarget);
    const engine::Vec3 heading = flat(self.forward());
    const float ahead = velocity.x * heading.x + velocity.z * heading.z;
    bool climb = false, descend = false, forward = false, back = false, left = false, right = false;
    if (distance > landingRadius) {
        climb = height < cruiseHeight - 2 && velocity.y < 5;
        descend = height > cruiseHeight + 4 && velocity.y > -2;
        if (height > 10) {
            right = angle > 0.06f;
            left = angle < -0.06f;
        }
        const float braking = ahead * ahead / 16 + 4;
        if (height > 0.6f * cruiseHeight && std::abs(angle) < 0.4f) {
            forward = distance > braking;
            back = distance <= braking && ahead > 1;
        }
    } else {
        back = ahead > 0.5f;
        forward = ahead < -0.5f;
        const float sinkRate = std::clamp(0.3f * height, 1.5f, 6.f);
        descend = velocity.y > -sinkRate;
    }
    holdCarKeys(forward, back, left, right);
    engine::Input::setKey("Space", climb);
    engine::Input::setKey("C", descend);
}

// Space or C, so that the helicopter comes to `height` and stays there: climbing toward it, sinking toward it
// (C takes the lift away, so it is pressed in short touches), holding when the climb rate is about right.
void holdHeight(float height, const engine::Transform& self, engine::Vec3 velocity) {
    const float wanted = std::clamp(0.8f * (height - self.position().y), -4.f, 4.f);
    engine::Input::setKey("Space", velocity.y < wanted - 0.4f);
    engine::Input::setKey("C", velocity.y > wanted + 0.8f);
}

struct Pilot {
    float angle = 0;     // radians from the heading to the target, positive to the right
    float yawRate = 0;   // radians per second, positive turning right
    float ahead = 0;     // speed along the heading
    float settle = 1;    // seconds the yaw takes to die away once the stick is let go
    float distance = 0;  // to the target along the ground
    float height = 0;    // of the pilot's own vehicle
};

Pilot pilotOf(const Player& player, engine::Vec3 toTarget) {
    Pilot p;
    p.angle = signedAngleTo(*player.body, toTarget);
    p.distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    p.height = player.body->transform().position().y;
    const engine::Vec3 heading = flat(player.body->transform().forward());
    if (const auto* body = player.body->getComponent<engine::Rigidbody>()) {
        p.ahead = body->velocity.x * heading.x + body->velocity.z * heading.z;
        p.yawRate = body->angularVelocity.y;
    }
    if (const auto* heli = player.body->getComponent<HeliController1>(); heli && heli->StabilizationForce > 0)
        p.settle = 1 / heli->StabilizationForce;
    return p;
}

// Turns toward the target, letting go early enough for the yaw to die away on it, and flies along the heading
// at `speed` (forward, or back when negative), pressing W or S against any difference.
void turnAndMove(const Pilot& p, float speed) {
    const float stillToTurn = p.angle - p.yawRate * p.settle;
    constexpr float aimed = 0.01f;  // radians
    holdCarKeys((p.ahead < speed - 0.5f), (p.ahead > speed + 0.5f), (stillToTurn < -aimed), (stillToTurn > aimed));
}

// Space or C toward `height`, and how the helicopter stands to the target.
Pilot climbAndPilot(const Player& player, engine::Vec3 toTarget, float height) {
    const auto* body = player.body->getComponent<engine::Rigidbody>();
    holdHeight(height, player.body->transform(), body ? body->velocity : engine::Vec3{0.f});
    return pilotOf(player, toTarget);
}

// Flying to a point in the air (`steer PATH height H`): up or down to the height first, then at the point,
// arriving slowly.
void flyToPoint(const Player& player, engine::Vec3 toTarget, float height) {
    const Pilot p = climbAndPilot(player, toTarget, height);
    const bool onCourse = std::abs(p.angle) < 0.3f && std::abs(height - p.height) < 5;
    turnAndMove(p, onCourse ? std::min(0.4f * p.distance, 15.f) : 0.f);
}

// Aiming at something in the air (`steer PATH aim`): its height, facing it, at the firing distance.
void aimAt(const Player& player, engine::Vec3 toTarget, float height) {
    const Pilot p = climbAndPilot(player, toTarget, height);
    const bool onCourse = std::abs(p.angle) < 0.3f && std::abs(height - p.height) < 8;
    const float closing = std::clamp(0.3f * (p.distance - Steering::firingDistance), -8.f, 12.f);
    turnAndMove(p, onCourse ? closing : 0.f);
}

bool landed(const Player& player) {
    const auto* heli = player.body->getComponent<HeliController1>();
    const engine::Rigidbody* body = player.body->getComponent<engine::Rigidbody>();
    return heli && heli->touchDown && body && std::abs(body->velocity.y) < 0.5f;
}

struct Goal {
    enum Kind { Ground, Height, Aim } kind = Ground;
    float height = 0;  // Height: as given; Aim: the target's own
};

Goal goalOf(const ScriptCommand& cmd) {
    if (cmd.text == "height") return {Goal::Height, cmd.vector.y};
    if (cmd.text == "aim") return {Goal::Aim, 0};
    return {};
}

// Sets this frame's inputs toward the target.
void press(const Player& player, engine::Vec3 toTarget, const Goal& goal) {
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    if (player.kind == Controlled::Helicopter) {
        if (goal.kind == Goal::Height) return flyToPoint(player, toTarget, goal.height);
        if (goal.kind == Goal::Aim) return aimAt(player, toTarget, goal.height);
        return flyToward(player, toTarget);
    }
    if (player.kind == Controlled::OnFoot) {
        holdCarKeys(false, false, false, false);
        engine::Input::setAxis("Horizontal", toTarget.x / distance);
        engine::Input::setAxis("Vertical", toTarget.z / distance);
        return;
    }
    // Signed angle from the car's heading to the target, positive to the right.
    const engine::Vec3 heading = flat(player.body->transform().forward());
    const float angle =
        std::atan2(heading.z * toTarget.x - heading.x * toTarget.z, heading.x * toTarget.x + heading.z * toTarget.z);
    constexpr float deadZone = 0.08f;  // radians
    const bool behind = std::abs(angle) > 2.2f && distance < 12;
    // A target close behind is reached backing up, wheels turned the other way.
    if (behind) holdCarKeys(false, true, angle > 0, angle < 0);
    else holdCarKeys(true, false, angle<-deadZone, angle> deadZone);
}

// At the point in the air, or aimed: facing the target at its height, about the firing distance off and
// nearly still, so that a shot now flies at it.
bool arrived(const Player& player, engine::Vec3 toTarget, const Goal& goal) {
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    const float height = player.body->transform().position().y;
    if (goal.kind == Goal::Height)
        return distance <= Steering::pointReach && std::abs(height - goal.height) <= Steering::heightReach;
    const Pilot p = pilotOf(player, toTarget);
    return std::abs(p.angle) <= Steering::aimedWithin && std::abs(p.yawRate) < 0.05f &&
           std::abs(height - goal.height) <= Steering::heightReach &&
           std::abs(distance - Steering::firingDistance) <= Steering::firingDistanceReach && std::abs(p.ahead) < 2;
}

float reachOf(Controlled kind) {
    switch (kind) {
        case Controlled::Car:
            return Steering::carReach;
        case Controlled::Helicopter:
            return Steering::helicopterReach;
        default:
            return Steering::onFootReach;
    }
}

std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", double(value));
    return text;
}

// Of the shown objects at the same path as target (the traffic's cars share one name), the one nearest to
// what the player controls now; target itself when none is shown or nothing is controlled.
engine::GameObject& nearestAlike(engine::World& world, engine::GameObject& target) {
    const Player player = controlledNow(world);
    if (player.kind == Controlled::Nothing) return target;
    const engine::Vec3 from = player.body->transform().position();
    const std::string path = target.path();
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& object : world.objects()) {
        if (!object->inWorld() || object->destroyed() || !object->activeInHierarchy()) continue;
        if (object->name() != target.name() || object->path() != path) continue;
        const float distance = glm::length(flat(object->transform().position() - from));
        if (!best || distance < bestDistance) best = object.get(), bestDistance = distance;
    }
    return best ? *best : target;
}

}  // namespace

void Steering::steer(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject* named = &context.object(cmd.target);
    if (cmd.integer == 1) named = &nearestAlike(context.world, *named);
    engine::GameObject& target = *named;
    if (!target.activeInHierarchy())
        RunContext::fail("a shown object at " + cmd.target + " to steer to", "it hidden (inactive in the hierarchy)");
    const engine::Handle<engine::GameObject> goal(&target);
    const bool forAWhile = cmd.flag;  // heads for it that long; not reaching it is no failure
    Goal flight = goalOf(cmd);
    const double seconds = cmd.number > 0 ? cmd.number : defaultSeconds;
    const double end = context.world.clock().unscaledTime + seconds;
    float distance = 0;
    while (true) {
        engine::GameObject* object = goal.get();
        if (!object || !object->activeInHierarchy()) break;  // taken: a coin picked up, a spot used
        Player player = controlledNow(context.world);
        if (player.kind == Controlled::Nothing && forAWhile) break;  // a scene took the controls over
        if (player.kind == Controlled::Nothing) {
            letGo();
            RunContext::fail("the player on foot or at the wheel, to steer to " + cmd.target,
                             "nothing the player controls (no on-foot character taking the axes, no car driven, no "
                             "helicopter flown)");
        }
        const engine::Vec3 toTarget = flat(object->transform().position() - player.body->transform().position());
        distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
        if (flight.kind == Goal::Aim) flight.height = object->transform().position().y;
        if (player.kind == Controlled::Helicopter && flight.kind != Goal::Ground) {
            if (arrived(player, toTarget, flight)) break;
        } else if (distance <= reachOf(player.kind) && (player.kind != Controlled::Helicopter || landed(player))) {
            break;
        }
        if (context.world.clock().unscaledTime + 1e-6 >= end) {
            if (forAWhile) break;
            letGo();
            char within[32];
            std::snprintf(within, sizeof within, "%g s", seconds);
            RunContext::fail("to reach " + cmd.target + " within " + within,
                             "the player still " + metres(distance) + " away from it");
        }
        press(player, toTarget, flight);
        context.step();
    }
    letGo();
}

}  // namespace citygame
