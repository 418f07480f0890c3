// Registers the components, descriptions and statics of src/menus (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// SoundManger and uiMANAGER have a REGISTER_STATICS line because their sources define
// RESET_STATICS; INSTALL_AT_REGISTRATION likewise pairs with the INSTALL_STATICS block in
// SoundManger.cpp.
void registerMenusModule() {
    REGISTER_COMPONENT(SoundManger);
    REGISTER_STATICS(SoundManger);
    INSTALL_AT_REGISTRATION(SoundManger);
    REGISTER_COMPONENT(loadingscreen);
    REGISTER_COMPONENT(uiMANAGER);
    REGISTER_STATICS(uiMANAGER);
    REGISTER_COMPONENT(ProfileSettings);
    REGISTER_COMPONENT(DailyRewardsInterface);
    REGISTER_COMPONENT(PopUpNotiBar);
    REGISTER_COMPONENT(EnablethisAfterSometime);
    REGISTER_COMPONENT(fader);
}
