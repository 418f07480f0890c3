// The ad networks' scene values, described for scene files and scripts.
#include "platform/ads/AdNetworkSetup.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

namespace {
using engine::AdNetworkSetup;
}

DESCRIBE_COMPONENT(AdNetworkSetup) {
    engine::describe<engine::AdNetworkId>("AdNetworkId")
        .value("Primary", engine::AdNetworkId::Primary)
        .value("Secondary", engine::AdNetworkId::Secondary)
        .value("Mediation", engine::AdNetworkId::Mediation);
    engine::describe<engine::AdFill>("AdFill")
        .value("Fill", engine::AdFill::Fill)
        .value("NoFill", engine::AdFill::NoFill)
        .value("NetworkError", engine::AdFill::NetworkError)
        .value("NoAnswer", engine::AdFill::NoAnswer);
    engine::describe<engine::AdEnding>("AdEnding")
        .value("WatchedToEnd", engine::AdEnding::WatchedToEnd)
        .value("ClosedEarly", engine::AdEnding::ClosedEarly)
        .value("FailsToShow", engine::AdEnding::FailsToShow);
    engine::describe<AdNetworkSetup>("AdNetworkSetup")
        .field("network", &AdNetworkSetup::network)
        .field("displayName", &AdNetworkSetup::displayName)
        .field("loadSeconds", &AdNetworkSetup::loadSeconds)
        .field("loadJitter", &AdNetworkSetup::loadJitter)
        .field("fill", &AdNetworkSetup::fill)
        .field("timeoutSeconds", &AdNetworkSetup::timeoutSeconds)
        .field("retrySeconds", &AdNetworkSetup::retrySeconds)
        .field("showSeconds", &AdNetworkSetup::showSeconds)
        .field("videoSeconds", &AdNetworkSetup::videoSeconds)
        .field("ending", &AdNetworkSetup::ending)
        .field("closeAfterSeconds", &AdNetworkSetup::closeAfterSeconds)
        .field("rewardAmount", &AdNetworkSetup::rewardAmount)
        .field("rewardType", &AdNetworkSetup::rewardType);
}
