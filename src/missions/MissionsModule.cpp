// Registers the components, descriptions and statics of src/missions (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// Names the mission classes to the engine one by one. MissionsUI also gets entries for the statics
// reset and the hook installation defined in MissionsUI.cpp, while HeliKind gets an installation
// entry and no component entry.
void registerMissionsModule() {
    REGISTER_COMPONENT(MissionTrigger);
    REGISTER_COMPONENT(Timer);
    REGISTER_COMPONENT(MissionsMainClass);
    REGISTER_COMPONENT(StartCounter);
    REGISTER_COMPONENT(CoinsHandler);
    REGISTER_COMPONENT(MissionsUI);
    REGISTER_STATICS(MissionsUI);
    INSTALL_AT_REGISTRATION(MissionsUI);
    INSTALL_AT_REGISTRATION(HeliKind);
    REGISTER_COMPONENT(MissionArrow);
    REGISTER_COMPONENT(missionPopup);
    REGISTER_COMPONENT(MissionsManager);
    REGISTER_STATICS(MissionsManager);
    REGISTER_COMPONENT(TestHandler);
}
