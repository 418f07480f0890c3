// Registers the components, descriptions and statics of src/economy (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerEconomyModule() {
    REGISTER_COMPONENT(DataHandler);
    REGISTER_STATICS(DataHandler);
    REGISTER_COMPONENT(CarsPurchasing);
    REGISTER_STATICS(CarsPurchasing);
    REGISTER_COMPONENT(CarBuyTrigger);
    REGISTER_COMPONENT(ShowrromTrigger);
}
