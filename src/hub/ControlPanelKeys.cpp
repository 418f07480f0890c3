/*
 * Reads the keyboard and axes each frame, builds the wanted control state and passes only the
 * differences to the hub's handlers. The last state sent is kept in pressed_, and the helicopter's
 * climb command is tracked apart in vertical_.
 */
#include "hub/ControlPanelKeys.h"

#include <algorithm>

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/scene/Describe.h"

namespace {
using engine::Input;

float held(const char* key, const char* otherKey) { return Input::getKey(key) || Input::getKey(otherKey) ? 1.f : 0.f; }

bool shown(const engine::Handle<engine::GameObject>& panel) {
    const engine::GameObject* object = panel.get();
    return object && object->activeInHierarchy();
}
}  // namespace

ControlPanelKeys::Controls ControlPanelKeys::fromKeys() {
    const float vertical = std::clamp(Input::getAxis("Vertical"), -1.f, 1.f);
    const float horizontal = std::clamp(Input::getAxis("Horizontal"), -1.f, 1.f);
    Controls c;
    // The stronger of key and axis wins: an axis of 0.4 without keys gives forward 0.4 and back 0,
    // while a held W gives 1.
    c.forward = std::max(held("W", "UpArrow"), vertical);
    c.back = std::max(held("S", "DownArrow"), -vertical);
    const float steerKeys = held("D", "RightArrow") - held("A", "LeftArrow");
    // Left and right held together cancel to 0, and then the axis decides.
    c.steer = steerKeys != 0 ? steerKeys : horizontal;
    c.handBrake = Input::getKey("Space");
    return c;
}

void ControlPanelKeys::update() {
    GameControl* hub = GameControl::manager.get();
    if (!hub) return;
    // Both keys together give 0, and so does a hidden panel, which ends a climb or descent still
    // held.
    const int vertical = shown(hub->Helicontrol) ? int(Input::getKey("Space")) - int(Input::getKey("C")) : 0;
    if (vertical != vertical_ && GameKit::hooks.setHelicopterVertical) GameKit::hooks.setHelicopterVertical(vertical);
    vertical_ = vertical;
    // A default Controls has everything at rest, so losing the panel or the bike releases whatever
    // the keys held.
    const Controls wanted = shown(hub->VehicalControl) || GameKit::playerOnBike() ? fromKeys() : Controls{};
    if (pressed_ == wanted) return;
    // On the first pass pressed_ is empty; testing this flag first in each line below also keeps
    // the empty optional from being dereferenced.
    const bool all = !pressed_;
    if (all || wanted.forward != pressed_->forward) hub->VehicleAccelForward(wanted.forward);
    if (all || wanted.back != pressed_->back) hub->VehicleAccelBack(wanted.back);
    if (all || wanted.steer != pressed_->steer) hub->VehicleSteer(wanted.steer);
    if (all || wanted.handBrake != pressed_->handBrake) hub->VehicleHandBrake(wanted.handBrake);
    pressed_ = wanted;
}

DESCRIBE_COMPONENT(ControlPanelKeys) { engine::describe<ControlPanelKeys>("ControlPanelKeys"); }
