/*
 * Publishes the popup's four handles to the engine's description system under their own names and
 * has no behaviour.
 */
#include "missions/missionPopup.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(missionPopup) {
    engine::describe<missionPopup>("missionPopup")
        .FIELD(missionPopup, objectives)
        .FIELD(missionPopup, time)
        .FIELD(missionPopup, reward)
        .FIELD(missionPopup, dp);
}
