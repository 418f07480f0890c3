#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdUnit.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Drives the primary and the secondary ad network and shows their interstitials at the game's fixed moments
// (a mission won or lost, the pause, going back to the menu). Started once, it survives scene loads.
class AdsManager : public engine::Component {
public:
    static engine::Handle<AdsManager> _Instance;

    std::string gameId = "4817203";
    bool testMode = true;
    std::string adUnitId;
    // The configured ad unit identifiers of the primary network.
    std::string interstitialAdUnitId = "lumen-interstitial-3117";
    std::string bannerAdUnitId = "lumen-banner-3116";

    // A native-ad panel, declared for a later use: nothing fills or reads it.
    bool devMode = false;
    bool nativeAdsLoaded = false;
    std::string nativeAdUnitId;
    engine::Handle<engine::GameObject> adNativePanel;
    engine::Handle<engine::Image> adIcon, adChoices;
    engine::Handle<engine::Text> adHeadline, adCallToAction, adAdvertiser;

    void start();

    void InitializeAds();
    void RequestInterstitial();
    void RequestForInterstitial();
    void RequestBanner();
    void PauseAds();
    void WinAds();
    void LoseAds();
    void ShowInterstitialAd();
    void PrimaryInterstitial();
    void SecondaryInterstitial();
    void DestroyBannerAd();
    void DestroyInterstitialAd();
    engine::PrimaryAdRequest AdRequestBuild();
    void RequestNativeAd() {}
    void ShowNativeAd() {}

    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeavingApplication();
    void HandleNativeAdFailedToLoad(const std::string& message);

    bool hasBanner() const { return bannerView != nullptr; }
    bool hasInterstitial() const { return interstitial != nullptr; }

private:
    void subscribe(engine::AdUnit& ad);
    bool showPrimary();
    bool showSecondary();

    std::shared_ptr<engine::AdUnit> interstitial;
    std::shared_ptr<engine::AdUnit> bannerView;
    std::shared_ptr<engine::AdUnit> adLoader;  // the native-ad loader; never made
};
