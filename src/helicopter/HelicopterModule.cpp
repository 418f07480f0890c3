// Registers the components, descriptions and statics of src/helicopter (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerHelicopterModule() {
    REGISTER_COMPONENT(HeliComponents);
}
