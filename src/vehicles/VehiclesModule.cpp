// Registers the components, descriptions and statics of src/vehicles (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// A component with statics to reset, such as SwitchPlayer with its instance, takes a
// REGISTER_STATICS line beside its REGISTER_COMPONENT; one without, such as PoliceSiren, takes
// just the latter. DriveVehicle also has an INSTALL_AT_REGISTRATION line.
void registerVehiclesModule() {
    REGISTER_COMPONENT(PlayerComponents);
    REGISTER_COMPONENT(DriveVehicle);
    REGISTER_STATICS(DriveVehicle);
    INSTALL_AT_REGISTRATION(DriveVehicle);
    REGISTER_COMPONENT(ControlsZanto_Script);
    REGISTER_STATICS(ControlsZanto_Script);
    REGISTER_COMPONENT(CharacterComponents);
    REGISTER_COMPONENT(CharacterPackage);
    REGISTER_COMPONENT(SwitchPlayer);
    REGISTER_STATICS(SwitchPlayer);
    REGISTER_COMPONENT(CarScriptsHandling);
    REGISTER_COMPONENT(CarRadio);
    REGISTER_STATICS(CarRadio);
    REGISTER_COMPONENT(PoliceSiren);
    REGISTER_COMPONENT(cAMERAmOVE);
    REGISTER_COMPONENT(OtherCameraViews);
}
