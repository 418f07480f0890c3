#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The ad placements the game's logic calls at fixed moments. So far it carries the two calls of a
// mission's end; the ad networks and the start-up that sets _Instance come with the ad placements.
class AdsManager : public engine::Component {
public:
    static engine::Handle<AdsManager> _Instance;

    void WinAds();
    void LoseAds();
};
