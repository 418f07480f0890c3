#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The ad placements the game's logic calls at fixed moments. So far it carries the calls of a mission's end
// and of the pause menu; the ad networks and the start-up that sets _Instance come with the ad placements.
class AdsManager : public engine::Component {
public:
    static engine::Handle<AdsManager> _Instance;

    void WinAds();
    void LoseAds();
    void PauseAds();
    void ShowInterstitialAd();
};
