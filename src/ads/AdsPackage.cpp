// The ad networks' scene values, described for scene files and scripts.
#include "platform/ads/AdNetworkSetup.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

namespace {
using engine::AdNetworkSetup;
}

// The three enums are described along with the component so that their values have names in scene
// data. An enumerator added to one of them needs its own VALUE line here, or it stays without a
// name.
DESCRIBE_COMPONENT(AdNetworkSetup) {
    engine::describe<engine::AdNetworkId>("AdNetworkId")
        .VALUE(engine::AdNetworkId, Primary)
        .VALUE(engine::AdNetworkId, Secondary)
        .VALUE(engine::AdNetworkId, Mediation);
    engine::describe<engine::AdFill>("AdFill")
        .VALUE(engine::AdFill, Fill)
        .VALUE(engine::AdFill, NoFill)
        .VALUE(engine::AdFill, NetworkError)
        .VALUE(engine::AdFill, NoAnswer);
    engine::describe<engine::AdEnding>("AdEnding")
        .VALUE(engine::AdEnding, WatchedToEnd)
        .VALUE(engine::AdEnding, ClosedEarly)
        .VALUE(engine::AdEnding, FailsToShow);
    // A new field of the component likewise needs a FIELD line before scene files can set it. The
    // described name has no namespace, although the type lives in engine.
    engine::describe<AdNetworkSetup>("AdNetworkSetup")
        .FIELD(AdNetworkSetup, network)
        .FIELD(AdNetworkSetup, displayName)
        .FIELD(AdNetworkSetup, loadSeconds)
        .FIELD(AdNetworkSetup, loadJitter)
        .FIELD(AdNetworkSetup, fill)
        .FIELD(AdNetworkSetup, timeoutSeconds)
        .FIELD(AdNetworkSetup, retrySeconds)
        .FIELD(AdNetworkSetup, showSeconds)
        .FIELD(AdNetworkSetup, videoSeconds)
        .FIELD(AdNetworkSetup, ending)
        .FIELD(AdNetworkSetup, closeAfterSeconds)
        .FIELD(AdNetworkSetup, rewardAmount)
        .FIELD(AdNetworkSetup, rewardType);
}
