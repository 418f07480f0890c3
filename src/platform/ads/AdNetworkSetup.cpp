/*
 * Hands a scene's values for one network to AdNetworks, which keeps a handle to this component and
 * calls behaviour() when it needs them, so edits made while it lives take effect at the next
 * reading.
 */
#include "platform/ads/AdNetworkSetup.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/MediationService.h"
#include "platform/core/World.h"

namespace engine {

void AdNetworkSetup::awake() {
    world().service<AdNetworks>().useSetup(network, *this);
    if (network == AdNetworkId::Mediation) world().service<MediationService>().initialize();
}

// Registers again on enabling, so of two setups for one network the latest enabled is used.
void AdNetworkSetup::onEnable() { world().service<AdNetworks>().useSetup(network, *this); }

AdBehaviour AdNetworkSetup::behaviour() const {
    AdBehaviour b;
    b.displayName = displayName.empty() ? defaultAdBehaviour(network).displayName : displayName;
    b.loadSeconds = loadSeconds;
    b.loadJitter = loadJitter;
    b.fill = fill;
    b.timeoutSeconds = timeoutSeconds;
    b.retrySeconds = retrySeconds;
    b.showSeconds = showSeconds;
    b.videoSeconds = videoSeconds;
    b.ending = ending;
    b.closeAfterSeconds = closeAfterSeconds;
    b.rewardAmount = rewardAmount;
    b.rewardType = rewardType;
    return b;
}

}  // namespace engine
