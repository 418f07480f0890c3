#include "missions/missionPopup.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(missionPopup) {
    engine::describe<missionPopup>("missionPopup")
        .field("objectives", &missionPopup::objectives)
        .field("time", &missionPopup::time)
        .field("reward", &missionPopup::reward)
        .field("dp", &missionPopup::dp);
}
