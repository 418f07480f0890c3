#include "app/Steering.h"

#include <cmath>
#include <cstdio>

#include "app/RunContext.h"
#include "platform/character/OnFootCharacter.h"
#include "platform/character/OnFootUserControl.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/traffic/TrafficDriver.h"

namespace citygame {

namespace {

enum class Controlled { Nothing, OnFoot, Car };

struct Player {
    Controlled kind = Controlled::Nothing;
    engine::GameObject* body = nullptr;
};

// What the player controls now: the car they drive, else the on-foot character that takes the axes.
Player controlledNow(engine::World& world) {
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
}

// Sets this frame's inputs toward the target.
void press(const Player& player, engine::Vec3 toTarget) {
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    if (player.kind == Controlled::OnFoot) {
        holdCarKeys(false, false, false, false);
        engine::Input::setAxis("Horizontal", toTarget.x / distance);
        engine::Input::setAxis("Vertical", toTarget.z / distance);
        return;
    }
    // Signed angle from the car's heading to the target, positive to the right.
    const engine::Vec3 heading = flat(player.body->transform().forward());
    const float angle = std::atan2(heading.z * toTarget.x - heading.x * toTarget.z,
                                   heading.x * toTarget.x + heading.z * toTarget.z);
    constexpr float deadZone = 0.08f;  // radians
    const bool behind = std::abs(angle) > 2.2f && distance < 12;
    // A target close behind is reached backing up, wheels turned the other way.
    if (behind) holdCarKeys(false, true, angle > 0, angle < 0);
    else holdCarKeys(true, false, angle < -deadZone, angle > deadZone);
}

float reachOf(Controlled kind) { return kind == Controlled::Car ? Steering::carReach : Steering::onFootReach; }

std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", double(value));
    return text;
}

}  // namespace

void Steering::steer(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& target = context.object(cmd.target);
    if (!target.activeInHierarchy())
        RunContext::fail("a shown object at " + cmd.target + " to steer to", "it hidden (inactive in the hierarchy)");
    const engine::Handle<engine::GameObject> goal(&target);
    const double seconds = cmd.number > 0 ? cmd.number : defaultSeconds;
    const double end = context.world.clock().unscaledTime + seconds;
    float distance = 0;
    while (true) {
        engine::GameObject* object = goal.get();
        if (!object || !object->activeInHierarchy()) break;  // taken: a coin picked up, a spot used
        Player player = controlledNow(context.world);
        if (player.kind == Controlled::Nothing) {
            letGo();
            RunContext::fail("the player on foot or at the wheel, to steer to " + cmd.target,
                             "nothing the player controls (no on-foot character taking the axes, no car driven)");
        }
        const engine::Vec3 toTarget = flat(object->transform().position() - player.body->transform().position());
        distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
        if (distance <= reachOf(player.kind)) break;
        if (context.world.clock().unscaledTime + 1e-6 >= end) {
            letGo();
            char within[32];
            std::snprintf(within, sizeof within, "%g s", seconds);
            RunContext::fail("to reach " + cmd.target + " within " + within,
                             "the player still " + metres(distance) + " away from it");
        }
        press(player, toTarget);
        context.step();
    }
    letGo();
}

}  // namespace citygame
