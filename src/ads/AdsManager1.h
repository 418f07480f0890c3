#pragma once
#include <memory>

#include "platform/ads/AdUnit.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// Drives the mediation service in the scene it sits in: interstitials by the game's placement, its banner and
// its rewarded video (which pays nothing).
class AdsManager1 : public engine::Component {
public:
    static engine::Handle<AdsManager1> Instance;

    void awake();
    void start();
    void onDestroy();

    void ShowInterstitial(int ID);
    void ShowBanner();
    void HideBanner();
    void ShowRewardVideo(engine::Handle<engine::GameObject> obj);

    engine::Handle<engine::GameObject> callingObject() const { return calling_obj; }
    bool bannerShown() const { return bannerView && bannerView->bannerVisible(); }

    // The service's placement number for the game's placement ID, or -1 for none.
    static int placementFor(int ID);

private:
    std::shared_ptr<engine::AdUnit> bannerView;
    engine::Handle<engine::GameObject> calling_obj;
    int subscription_ = 0;
};
