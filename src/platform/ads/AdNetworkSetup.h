#pragma once
#include <string>

#include "platform/ads/AdBehaviour.h"
#include "platform/core/Component.h"

namespace engine {

// Scene values for one ad network: how its requests are answered and how its ads end. Fields left out keep the
// network's default, which fills every request and plays every ad to its end. The setup of the mediation
// service also initialises the service when it wakes, so the scenes that use it find it ready.
class AdNetworkSetup : public Component {
public:
    AdNetworkId network = AdNetworkId::Primary;
    std::string displayName;
    float loadSeconds = 1;
    float loadJitter = 0.25f;
    AdFill fill = AdFill::Fill;
    float timeoutSeconds = 8;
    float retrySeconds = 30;
    float showSeconds = 5;
    float videoSeconds = 15;
    AdEnding ending = AdEnding::WatchedToEnd;
    float closeAfterSeconds = 3;
    float rewardAmount = 500;
    std::string rewardType = "coins";

    void awake();
    void onEnable();

    AdBehaviour behaviour() const;
};

}  // namespace engine
