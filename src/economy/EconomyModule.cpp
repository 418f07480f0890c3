// Registers the components, descriptions and statics of src/economy (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerEconomyModule() {
    REGISTER_STATICS(Wallet);
    REGISTER_COMPONENT(DataHandler);
    REGISTER_STATICS(DataHandler);
}
