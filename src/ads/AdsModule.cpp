// Registers the components, descriptions and statics of src/ads (see platform/core/Registration.h).
#include "platform/core/Registration.h"

void registerAdsModule() {
    REGISTER_STATICS(AdsManager);
    REGISTER_COMPONENT(AdNetworkSetup);
    REGISTER_COMPONENT(AdsCalling);
    REGISTER_COMPONENT(AdsManager);
    REGISTER_COMPONENT(AdsManager1);
    REGISTER_STATICS(AdsManager1);
    REGISTER_COMPONENT(PrimaryRewardedVideo);
    REGISTER_COMPONENT(SecondaryRewardedVideo);
}
