/*
 * Holds at most one interstitial and one banner of the primary network, and asks the secondary
 * network for its interstitial by placement. start() initializes both networks and requests the
 * first ads; the game's moments then call the show methods, which try one network and fall back to
 * the other. Ad events come back through the listener set by subscribe() and are only logged, so
 * no event requests a new ad.
 */
#include "ads/AdsManager.h"

#include "hub/SettingsKeys.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

engine::Handle<AdsManager> AdsManager::_Instance;

void AdsManager::start() {
    world().keepAcrossScenes(gameObject());
    // The first manager to start keeps the handle; a later one takes it only when it tests empty.
    if (!_Instance) _Instance = this;
    InitializeAds();
    RequestInterstitial();
    // On the very first run firstTime reads 0, so no banner is requested and 1 is stored; from the
    // next start on, the banner appears.
    if (engine::Settings::getInt(SettingsKeys::firstTime, 0) == 1) {
        RequestBanner();
    } else {
        engine::Settings::setInt(SettingsKeys::firstTime, 1);
    }
}

void AdsManager::InitializeAds() {
    world().service<engine::SecondaryAdNetwork>().initialize(gameId, testMode);
    // The completion callback is empty because nothing waits for it: start() goes straight on to
    // its requests.
    world().service<engine::PrimaryAdNetwork>().initialize([] {});
}

// The order matters: the old ad is destroyed before its pointer is replaced, and the listener is
// attached before load(), so that no load result can arrive unheard. adUnitId records the
// identifier used for this request.
void AdsManager::RequestInterstitial() {
    adUnitId = interstitialAdUnitId;
    DestroyInterstitialAd();
    interstitial = world().service<engine::PrimaryAdNetwork>().createInterstitial(adUnitId);
    subscribe(*interstitial);
    world().service<engine::PrimaryAdNetwork>().load(*interstitial, AdRequestBuild());
}

void AdsManager::RequestForInterstitial() { RequestInterstitial(); }

// Follows the same order as RequestInterstitial(), but leaves adUnitId alone. Calling it again
// replaces the banner rather than stacking a second one.
void AdsManager::RequestBanner() {
    DestroyBannerAd();
    auto& network = world().service<engine::PrimaryAdNetwork>();
    bannerView = network.createBanner(bannerAdUnitId, engine::AdPosition::Top);
    subscribe(*bannerView);
    network.load(*bannerView, AdRequestBuild());
}

// The listener captures a handle, not a bare this, because the ad unit is shared and may outlive
// the manager; an event that arrives afterwards is dropped. Banner and interstitial use the same
// listener, so the log lines do not tell which of them an event came from.
void AdsManager::subscribe(engine::AdUnit& ad) {
    ad.listen([self = engine::Handle<AdsManager>(this)](const engine::AdCallback& c) {
        AdsManager* manager = self.get();
        if (!manager) return;
        switch (c.event) {
            case engine::AdEvent::Loaded:
                manager->HandleAdLoaded();
                break;
            case engine::AdEvent::FailedToLoad:
                manager->HandleFailedToReceiveAd(c.message);
                break;
            case engine::AdEvent::Opening:
                manager->HandleAdOpened();
                break;
            case engine::AdEvent::Closed:
                manager->HandleAdClosed();
                break;
            case engine::AdEvent::LeftApplication:
                manager->HandleAdLeavingApplication();
                break;
            default:
                break;
        }
    });
}

// The result tells the caller whether to fall back: false means nothing was shown. A shown ad
// stays in the pointer until RequestInterstitial() or DestroyInterstitialAd() removes it.
bool AdsManager::showPrimary() {
    if (!interstitial || !interstitial->isLoaded()) return false;
    interstitial->show();
    engine::Log::info("Showing the primary network's interstitial");
    return true;
}

bool AdsManager::showSecondary() {
    auto& network = world().service<engine::SecondaryAdNetwork>();
    if (!network.isReady(engine::SecondaryAdNetwork::interstitialPlacement)) return false;
    network.show(engine::SecondaryAdNetwork::interstitialPlacement);
    engine::Log::info("Showing the secondary network's interstitial");
    return true;
}

// The pause tries the primary network first, the reverse of the order used for a win or a loss.
void AdsManager::PauseAds() {
    if (!showPrimary()) showSecondary();
}

// With the secondary network not ready and the primary ad loaded, showSecondary() returns false
// and showPrimary() shows its ad. If neither is ready, the call shows nothing.
void AdsManager::WinAds() {
    if (!showSecondary()) showPrimary();
}

void AdsManager::LoseAds() {
    if (!showSecondary()) showPrimary();
}

void AdsManager::ShowInterstitialAd() {
    if (!showSecondary()) showPrimary();
}

void AdsManager::PrimaryInterstitial() { showPrimary(); }

void AdsManager::SecondaryInterstitial() {
    if (engine::Settings::getInt(SettingsKeys::firstTime, 0) == 0) showSecondary();
}

// destroy() is called explicitly because resetting the pointer gives up only this owner's share of
// the ad. With no banner the call does nothing.
void AdsManager::DestroyBannerAd() {
    if (bannerView) bannerView->destroy();
    bannerView.reset();
}

void AdsManager::DestroyInterstitialAd() {
    if (interstitial) interstitial->destroy();
    interstitial.reset();
}

// Banner and interstitial loads both take their request from here, so a setting added here reaches
// both.
engine::PrimaryAdRequest AdsManager::AdRequestBuild() { return {}; }

void AdsManager::HandleAdLoaded() { engine::Log::info("HandleAdLoaded event received"); }

void AdsManager::HandleFailedToReceiveAd(const std::string& message) {
    engine::Log::info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleAdOpened() { engine::Log::info("HandleAdOpened event received"); }

void AdsManager::HandleAdClosed() { engine::Log::info("HandleAdClosed event received"); }

void AdsManager::HandleAdLeavingApplication() { engine::Log::info("HandleAdLeavingApplication event received"); }

void AdsManager::HandleNativeAdFailedToLoad(const std::string& message) {
    engine::Log::info("Native ad failed to load: " + message);
}

DESCRIBE_COMPONENT(AdsManager) {
    using M = AdsManager;
    engine::describe<M>("AdsManager")
        .STATIC_FIELD(M, _Instance)
        .FIELD(M, gameId)
        .FIELD(M, testMode)
        .FIELD(M, adUnitId)
        .FIELD(M, interstitialAdUnitId)
        .FIELD(M, bannerAdUnitId)
        .FIELD(M, devMode)
        .FIELD(M, nativeAdsLoaded)
        .FIELD(M, nativeAdUnitId)
        .FIELD(M, adNativePanel)
        .FIELD(M, adIcon)
        .FIELD(M, adChoices)
        .FIELD(M, adHeadline)
        .FIELD(M, adCallToAction)
        .FIELD(M, adAdvertiser)
        .OP(M, InitializeAds)
        .OP(M, RequestInterstitial)
        .OP(M, RequestForInterstitial)
        .OP(M, RequestBanner)
        .OP(M, PauseAds)
        .OP(M, WinAds)
        .OP(M, LoseAds)
        .OP(M, ShowInterstitialAd)
        .OP(M, PrimaryInterstitial)
        .OP(M, SecondaryInterstitial)
        .OP(M, DestroyBannerAd)
        .OP(M, DestroyInterstitialAd)
        .OP(M, RequestNativeAd)
        .OP(M, ShowNativeAd);
}

// Empties the static handle, so that the next manager to start can take it.
RESET_STATICS(AdsManager) { AdsManager::_Instance.reset(); }
