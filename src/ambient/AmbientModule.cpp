// Registers the components, descriptions and statics of src/ambient (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// A class with a RESET_STATICS block in its .cpp, such as PavementWalker with its walker count, is
// listed with REGISTER_STATICS as well as REGISTER_COMPONENT; keep both lines when adding a
// component with static state.
void registerAmbientModule() {
    REGISTER_COMPONENT(PavementWalker);
    REGISTER_STATICS(PavementWalker);
    REGISTER_COMPONENT(test);
    REGISTER_COMPONENT(Waypoint);
    REGISTER_COMPONENT(AreaTrigger);
    REGISTER_COMPONENT(AreaDetector);
    REGISTER_COMPONENT(Object_on_off_handling);
    REGISTER_STATICS(Object_on_off_handling);
    REGISTER_COMPONENT(Rotator);
    REGISTER_COMPONENT(miniMao);
    REGISTER_COMPONENT(FPSDisplayScript);
    REGISTER_COMPONENT(MyAnimalController);
    REGISTER_COMPONENT(AnimalCharacterDamage);
    REGISTER_COMPONENT(DanceHandle);
}
