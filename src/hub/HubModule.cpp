// Registers the components, descriptions and statics of src/hub (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerHubModule() {
    REGISTER_COMPONENT(GameControl);
    REGISTER_STATICS(GameControl);
    REGISTER_COMPONENT(CameraViewSetting);
    REGISTER_COMPONENT(CarComponents);
    REGISTER_COMPONENT(BikeComponents);
    REGISTER_COMPONENT(Packages);
    REGISTER_STATICS(Wallet);
    REGISTER_STATICS(GameKit);
    REGISTER_COMPONENT(ControlPanelKeys);
    REGISTER_COMPONENT(FadeOut);
}
