#pragma once
#include <string>

namespace engine {

enum class AdNetworkId { Primary, Secondary, Mediation };
enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom };  // where a banner sits

// What the ad server answers to a load request.
enum class AdFill { Fill, NoFill, NetworkError, NoAnswer };
// How a shown interstitial or video ends when the player does not close it.
enum class AdEnding { WatchedToEnd, ClosedEarly, FailsToShow };

// How one ad network behaves. The default fills every request within about a second and plays every ad to
// its end; scenes and scenarios change it through an AdNetworkSetup.
struct AdBehaviour {
    std::string displayName;   // shown on the full-screen card
    float loadSeconds = 1;     // real seconds from a request to its answer
    float loadJitter = 0.25f;  // the answer comes within loadSeconds * (1 ± loadJitter), from the seeded source
    AdFill fill = AdFill::Fill;
    float timeoutSeconds = 8;  // a request with no answer fails with "Timeout" after this long
    float retrySeconds = 30;   // networks that load by themselves try again this long after a failed load
    float showSeconds = 5;     // an interstitial's countdown; it closes by itself at 0
    float videoSeconds = 15;   // a rewarded video's length
    AdEnding ending = AdEnding::WatchedToEnd;
    float closeAfterSeconds = 3;  // with ending ClosedEarly: when the viewer closes it
    float rewardAmount = 500;     // what the network reports for a watched rewarded video
    std::string rewardType = "coins";
};

// The names the ads log and the window use.
const char* adNetworkName(AdNetworkId network);  // "primary", "secondary", "mediation"
const char* adFormatName(AdFormat format);       // "banner", "interstitial", "rewarded video"
AdBehaviour defaultAdBehaviour(AdNetworkId network);

}  // namespace engine
