// Registers the components, descriptions and statics of src/ambient (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerAmbientModule() {
    REGISTER_COMPONENT(PavementWalker);
    REGISTER_STATICS(PavementWalker);
}
