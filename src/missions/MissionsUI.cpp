#include "missions/MissionsUI.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<MissionsUI> MissionsUI::instance;

void MissionsUI::awake() {
    if (!instance) instance = this;
}

DESCRIBE_COMPONENT(MissionsUI) {
    using U = MissionsUI;
    engine::describe<U>("MissionsUI")
        .field("GeneralPopup", &U::GeneralPopup)
        .field("failedPopup", &U::failedPopup)
        .field("Acceptbutton", &U::Acceptbutton)
        .field("rejectButton", &U::rejectButton)
        .field("checkpointText", &U::checkpointText)
        .field("Rewardtext", &U::Rewardtext)
        .field("HeliHealthSlider", &U::HeliHealthSlider)
        .field("timerText", &U::timerText)
        .field("MissionStat", &U::MissionStat)
        .field("firebutton", &U::firebutton)
        .field("InfoButton", &U::InfoButton)
        .field("AbbortMissionButton", &U::AbbortMissionButton)
        .field("Counter321", &U::Counter321)
        .field("InfoPopup", &U::InfoPopup);
}

RESET_STATICS(MissionsUI) { MissionsUI::instance.reset(); }
