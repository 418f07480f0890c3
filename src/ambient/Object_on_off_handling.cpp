/*
 * Swaps two sets of scene objects in one call, with ObjectsFound and Props always getting the
 * opposite state to Dummy. Other code can reach the switch through the static instance.
 */
#include "ambient/Object_on_off_handling.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<Object_on_off_handling> Object_on_off_handling::instance;

// With several in a scene, the last to awake is the one reached.
void Object_on_off_handling::awake() { instance = this; }

void Object_on_off_handling::ObjectOff(bool value) {
    for (auto& object : ObjectsFound) engine::setShown(object, value);
    for (auto& object : Props) engine::setShown(object, value);
    for (auto& object : Dummy) engine::setShown(object, !value);
}

DESCRIBE_COMPONENT(Object_on_off_handling) {
    engine::describe<Object_on_off_handling>("Object_on_off_handling")
        .FIELD(Object_on_off_handling, ObjectsFound)
        .FIELD(Object_on_off_handling, Props)
        .FIELD(Object_on_off_handling, Dummy)
        .OP(Object_on_off_handling, ObjectOff);
}

// The static outlives any one component, so its handle is emptied on reset.
RESET_STATICS(Object_on_off_handling) { Object_on_off_handling::instance.reset(); }
