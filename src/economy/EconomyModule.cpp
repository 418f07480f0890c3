// Registers the components, descriptions and statics of src/economy (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// Names each economy component once. Those that keep a static instance have a second line for
// their statics, whose reset empties it; the three triggers have no such state and need one line.
void registerEconomyModule() {
    REGISTER_COMPONENT(DataHandler);
    REGISTER_STATICS(DataHandler);
    REGISTER_COMPONENT(CarsPurchasing);
    REGISTER_STATICS(CarsPurchasing);
    REGISTER_COMPONENT(CarBuyTrigger);
    REGISTER_COMPONENT(ShowrromTrigger);
    REGISTER_COMPONENT(ClothesInvetory);
    REGISTER_STATICS(ClothesInvetory);
    REGISTER_COMPONENT(ShopUI);
    REGISTER_STATICS(ShopUI);
    REGISTER_COMPONENT(ClothShopTrigger);
    REGISTER_COMPONENT(CharacterCustomizations);
    REGISTER_STATICS(CharacterCustomizations);
}
