// Registers the components, descriptions and statics of src/helicopter (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// Registers this folder's components by name. HeliComponents and HeliController1 also register
// statics, and HeliController1 alone has an install step; HeliSounds is a plain struct but is
// registered the same way.
void registerHelicopterModule() {
    REGISTER_COMPONENT(HeliComponents);
    REGISTER_STATICS(HeliComponents);
    REGISTER_COMPONENT(HeliController1);
    REGISTER_STATICS(HeliController1);
    INSTALL_AT_REGISTRATION(HeliController1);
    REGISTER_COMPONENT(HeliSounds);
    REGISTER_COMPONENT(greenArrowRotate);
    REGISTER_COMPONENT(DamageManager);
    REGISTER_COMPONENT(ControlPanel);
    REGISTER_COMPONENT(QWeaponShooter);
    REGISTER_COMPONENT(MissileMover);
    REGISTER_COMPONENT(EnemyHeli);
    REGISTER_COMPONENT(HeliDriveRule);
}
