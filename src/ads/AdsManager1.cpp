/*
 * Connects a scene to the mediation service for as long as the component lives. awake() makes the
 * banner, start() subscribes to the service's events and requests the first interstitial and
 * video, and onDestroy() undoes the subscription and the banner. In between, the event callbacks
 * keep requesting ads, and the show methods either show what is ready or request it for a later
 * call.
 */
#include "ads/AdsManager1.h"

#include "platform/ads/MediationService.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"

engine::Handle<AdsManager1> AdsManager1::Instance;

namespace {
// The same number that placementFor(0) gives; the banner and the rewarded video use it too.
constexpr int mainMenuPlacement = 1;
}

void AdsManager1::awake() { bannerView = world().service<engine::MediationService>().createBanner(); }

void AdsManager1::start() {
    // The latest component to start takes the handle, unlike AdsManager, where the first one keeps
    // it.
    Instance = this;
    auto& service = world().service<engine::MediationService>();
    // The callbacks capture nothing and reach the service through current(), so they never touch
    // this component.
    engine::MediationEvents events;
    // A shown or failed ad is followed by a request for the next one; a completed video pays nothing.
    events.interstitialShown = [](int) {
        if (auto& s = engine::MediationService::current(); s.available()) s.loadInterstitial();
    };
    events.interstitialFailedToShow = [](int, const std::string&) {
        if (auto& s = engine::MediationService::current(); s.available()) s.loadInterstitial();
    };
    events.rewardedVideoShown = [](int) { engine::MediationService::current().loadRewardedVideo(); };
    events.rewardedVideoFailedToShow = [](int, const std::string&) {
        engine::MediationService::current().loadRewardedVideo();
    };
    events.rewardedVideoCompleted = [](int) {};
    subscription_ = service.subscribe(std::move(events));
    service.loadInterstitial();
    service.loadRewardedVideo();
}

void AdsManager1::onDestroy() {
    // A zero subscription_ means start() has not stored one, so there is nothing to remove.
    if (subscription_) world().service<engine::MediationService>().unsubscribe(subscription_);
    if (bannerView) bannerView->destroy();
}

int AdsManager1::placementFor(int ID) {
    switch (ID) {
        case 0:
            return 1;  // main menu
        case 1:
            return 2;  // selection scene
        case 2:
            return 6;  // pause
        case 3:
            return 5;  // failure
        case 4:
            return 4;  // success
        default:
            return -1;
    }
}

// ID 3 becomes placement 5, while ID 7 becomes -1 and returns at once. When no ad is ready, this
// call only requests one and shows nothing.
void AdsManager1::ShowInterstitial(int ID) {
    const int placement = placementFor(ID);
    auto& service = world().service<engine::MediationService>();
    if (placement < 0 || !service.available()) return;
    if (service.isInterstitialReady()) service.showInterstitial(placement);
    else service.loadInterstitial();
}

void AdsManager1::ShowBanner() {
    if (bannerView) world().service<engine::MediationService>().showBanner(*bannerView, mainMenuPlacement);
}

void AdsManager1::HideBanner() {
    if (bannerView) world().service<engine::MediationService>().hideBanner(*bannerView);
}

void AdsManager1::ShowRewardVideo(engine::Handle<engine::GameObject> obj) {
    // Stored before the checks, so callingObject() names the latest caller even when no video is
    // shown.
    calling_obj = obj;
    auto& service = world().service<engine::MediationService>();
    if (!service.available()) return;
    if (service.isRewardedVideoReady(mainMenuPlacement)) service.showRewardedVideo(mainMenuPlacement);
    else service.loadRewardedVideo();
}

DESCRIBE_COMPONENT(AdsManager1) {
    engine::describe<AdsManager1>("AdsManager1")
        .STATIC_FIELD(AdsManager1, Instance)
        .OP(AdsManager1, ShowInterstitial)
        .OP(AdsManager1, ShowBanner)
        .OP(AdsManager1, HideBanner)
        .OP(AdsManager1, ShowRewardVideo);
}

RESET_STATICS(AdsManager1) { AdsManager1::Instance.reset(); }
