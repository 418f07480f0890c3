/*
 * Describes the helicopter's record to the engine and keeps one shared handle to a record. A
 * record registers itself in start only while that handle is empty, so helicopters that start
 * later leave it alone; the reset empties it.
 */
#include "helicopter/HeliComponents.h"

#include "helicopter/HeliController1.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<HeliComponents> HeliComponents::instance;

void HeliComponents::start() {
    if (!instance) instance = this;
}

DESCRIBE_COMPONENT(HeliComponents) {
    engine::describe<HeliComponents>("HeliComponents")
        .FIELD(HeliComponents, helicopterController)
        .FIELD(HeliComponents, handleTrigger)
        .FIELD(HeliComponents, sitpoint)
        .FIELD(HeliComponents, Sitpointchild)
        .FIELD(HeliComponents, weaponturret)
        .FIELD(HeliComponents, missionTrigger)
        .FIELD(HeliComponents, indicator)
        .FIELD(HeliComponents, distance)
        .FIELD(HeliComponents, height)
        .FIELD(HeliComponents, Angle)
        .FIELD(HeliComponents, hasmission);
}

RESET_STATICS(HeliComponents) { HeliComponents::instance.reset(); }
