/*
 * Shows areaContent when a collider tagged "PlayerTrigger" enters; entering again changes nothing,
 * and no exit callback hides it. EnableThings switches the humans separately.
 */
#include "ambient/AreaTrigger.h"

#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

void AreaTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("PlayerTrigger")) engine::setShown(areaContent, true);
}

void AreaTrigger::EnableThings(bool flag) {
    for (auto& human : humans) engine::setShown(human, flag);
}

DESCRIBE_COMPONENT(AreaTrigger) {
    engine::describe<AreaTrigger>("AreaTrigger")
        .FIELD(AreaTrigger, humans)
        .FIELD(AreaTrigger, areaContent)
        .OP(AreaTrigger, EnableThings);
}
