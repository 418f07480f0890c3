/*
 * Each operation here is a stateless relay. Most go through withManager to whichever AdsManager
 * the static handle currently names, while the two mediation calls ask the world for its service
 * and so work without a manager. What gets shown, and which network is tried first, is decided on
 * the other side.
 */
#include "ads/AdsCalling.h"

#include "ads/AdsManager.h"
#include "platform/ads/MediationService.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"

namespace {
// Looks the handle up afresh on each call, so with no manager the operation quietly does nothing.
template <class F>
void withManager(F&& call) {
    if (AdsManager* manager = AdsManager::_Instance.get()) call(*manager);
}
}  // namespace

void AdsCalling::OnAdsInitialize() {
    // AdsManager::start() already does both steps. Repeating them here drops the interstitial held
    // so far, even a loaded one, and requests another.
    withManager([](AdsManager& m) {
        m.InitializeAds();
        m.RequestInterstitial();
    });
}

void AdsCalling::RequestBanner() {
    withManager([](AdsManager& m) { m.RequestBanner(); });
}
void AdsCalling::HideBanner() {
    withManager([](AdsManager& m) { m.DestroyBannerAd(); });
}
void AdsCalling::RequestPrimaryInterstital() {
    withManager([](AdsManager& m) { m.RequestInterstitial(); });
}
void AdsCalling::ShowInterstitialPrimary() {
    withManager([](AdsManager& m) { m.PrimaryInterstitial(); });
}
void AdsCalling::PauseAd() {
    withManager([](AdsManager& m) { m.PauseAds(); });
}
void AdsCalling::Winads() {
    withManager([](AdsManager& m) { m.WinAds(); });
}
void AdsCalling::Loseads() {
    withManager([](AdsManager& m) { m.LoseAds(); });
}
void AdsCalling::ShowSecondaryInterstitial() {
    withManager([](AdsManager& m) { m.SecondaryInterstitial(); });
}

void AdsCalling::MediationInterstitalRequest() { world().service<engine::MediationService>().loadInterstitial(); }
// Placement 0 is passed directly; AdsManager1::placementFor never returns that number.
void AdsCalling::mediationInterstitialShow() { world().service<engine::MediationService>().showInterstitial(0); }

// The two native-ad operations are described as well, though their bodies are empty.
DESCRIBE_COMPONENT(AdsCalling) {
    engine::describe<AdsCalling>("AdsCalling")
        .OP(AdsCalling, OnAdsInitialize)
        .OP(AdsCalling, RequestBanner)
        .OP(AdsCalling, HideBanner)
        .OP(AdsCalling, RequestPrimaryInterstital)
        .OP(AdsCalling, ShowInterstitialPrimary)
        .OP(AdsCalling, PauseAd)
        .OP(AdsCalling, Winads)
        .OP(AdsCalling, Loseads)
        .OP(AdsCalling, ShowSecondaryInterstitial)
        .OP(AdsCalling, RequestNativeAdPrimary)
        .OP(AdsCalling, ShowNativeAdPrimary)
        .OP(AdsCalling, MediationInterstitalRequest)
        .OP(AdsCalling, mediationInterstitialShow);
}
