#pragma once
#include "platform/core/Component.h"

// Ad operations without arguments, for scene buttons and events: they forward to AdsManager._Instance (when
// there is one) or to the mediation service.
class AdsCalling : public engine::Component {
public:
    void OnAdsInitialize();
    void RequestBanner();
    void HideBanner();
    void RequestPrimaryInterstital();
    void ShowInterstitialPrimary();
    void PauseAd();
    void Winads();
    void Loseads();
    void ShowSecondaryInterstitial();
    void RequestNativeAdPrimary() {}
    void ShowNativeAdPrimary() {}
    void MediationInterstitalRequest();
    void mediationInterstitialShow();
};
