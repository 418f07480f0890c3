/*
 * Supplies the display strings for networks and ad formats and the starting behaviour of each
 * network. The switches have no default label, so a compiler can warn when an enumerator is added
 * without a case; a value outside the enum falls through to "?".
 */
#include "platform/ads/AdBehaviour.h"

namespace engine {

const char* adNetworkName(AdNetworkId network) {
    switch (network) {
        case AdNetworkId::Primary:
            return "primary";
        case AdNetworkId::Secondary:
            return "secondary";
        case AdNetworkId::Mediation:
            return "mediation";
    }
    return "?";
}

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
    }
    return "?";
}

AdBehaviour defaultAdBehaviour(AdNetworkId network) {
    // The numbers come from the member initialisers of AdBehaviour, so the networks differ here in
    // their display name alone.
    AdBehaviour b;
    switch (network) {
        case AdNetworkId::Primary:
            b.displayName = "Lumen Ads";
            break;
        case AdNetworkId::Secondary:
            b.displayName = "Harbour Play";
            break;
        case AdNetworkId::Mediation:
            b.displayName = "Relay Mediation";
            break;
    }
    return b;
}

}  // namespace engine
