// Registers the components, descriptions and statics of src/ads (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerAdsModule() {
    REGISTER_STATICS(AdsManager);
}
