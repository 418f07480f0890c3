/*
 * Keeps one interstitial and one rewarded video in slots and turns their AdUnit callbacks into
 * events for the subscribers. load() fills a slot and attach() hooks a listener to the new ad;
 * show() stamps the placement on it, which that listener reads back when the ad opens, pays or
 * fails to show. A shown ad is also held in onScreen_, so its slot can take the next ad while it
 * plays. Until initialize() has run, load requests are ignored.
 */
#include "platform/ads/MediationService.h"

#include <algorithm>

#include "platform/ads/AdLog.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/World.h"

namespace engine {

MediationService::MediationService(World&) {}

MediationService& MediationService::current() { return World::current().service<MediationService>(); }

void MediationService::initialize() {
    if (initialized_) return;
    initialized_ = true;
    AdLog::record("mediation", "service", "initialised");
}

template <class F>
void MediationService::tell(F&& call) {
    // Walking a copy also means that one removed during the round still gets this event, and one
    // added waits for the next.
    const auto subscribers = subscribers_;  // a subscriber may unsubscribe
    for (const auto& [id, events] : subscribers) call(events);
}

void MediationService::load(std::shared_ptr<AdUnit>& slot, AdFormat format) {
    if (!initialized_) return;
    // An ad on screen is left to onScreen_ and replaced here. Otherwise the slot's ad is used
    // again with its listener, and its load() does nothing if it is loading or loaded.
    if (!slot || slot->isShowing()) {
        slot = AdNetworks::current().create(AdNetworkId::Mediation, format, "");
        attach(*slot);
    }
    slot->load();
}

void MediationService::failed(bool video, int placement, const std::string& message) {
    tell([&](const MediationEvents& e) {
        auto& call = video ? e.rewardedVideoFailedToShow : e.interstitialFailedToShow;
        if (call) call(placement, message);
    });
}

void MediationService::attach(AdUnit& ad) {
    // The ad stores this listener, so a shared pointer captured in it would keep the ad alive.
    std::weak_ptr<AdUnit> weak = ad.weak_from_this();
    const bool video = ad.format() == AdFormat::RewardedVideo;
    ad.listen([this, weak, video](const AdCallback& c) {
        auto unit = weak.lock();
        if (!unit) return;
        const int placement = unit->placement();
        switch (c.event) {
            case AdEvent::Opening:
                tell([&](const MediationEvents& e) {
                    auto& call = video ? e.rewardedVideoShown : e.interstitialShown;
                    if (call) call(placement);
                });
                break;
            case AdEvent::Rewarded:
                tell([&](const MediationEvents& e) {
                    if (e.rewardedVideoCompleted) e.rewardedVideoCompleted(placement);
                });
                break;
            case AdEvent::FailedToShow:
                failed(video, placement, c.message);
                // An ad refused because another is showing was never put in onScreen_; the erase
                // then finds nothing.
                [[fallthrough]];
            case AdEvent::Closed:
                std::erase(onScreen_, unit);
                break;
            default:
                break;
        }
    });
}

void MediationService::loadInterstitial() { load(interstitial_, AdFormat::Interstitial); }
void MediationService::loadRewardedVideo() { load(rewardedVideo_, AdFormat::RewardedVideo); }

bool MediationService::isInterstitialReady() const { return interstitial_ && interstitial_->isLoaded(); }
bool MediationService::isRewardedVideoReady(int) const { return rewardedVideo_ && rewardedVideo_->isLoaded(); }

void MediationService::showInterstitial(int placement) { show(interstitial_, false, placement); }
void MediationService::showRewardedVideo(int placement) { show(rewardedVideo_, true, placement); }

void MediationService::show(std::shared_ptr<AdUnit>& slot, bool video, int placement) {
    if (!slot || !slot->isLoaded()) {
        AdLog::record("mediation", video ? "rewarded video" : "interstitial",
                      "not shown for placement " + std::to_string(placement) + ": nothing loaded");
        // Deferred like the callbacks of a real show, so subscribers are not called from inside
        // the caller's request.
        AdNetworks::current().after(0, [this, video, placement] { failed(video, placement, "No ad loaded"); });
        return;
    }
    // Set before showing, because the callbacks report whatever placement the ad holds when they
    // arrive.
    slot->setPlacement(placement);
    if (slot->show()) onScreen_.push_back(slot);
}

std::shared_ptr<AdUnit> MediationService::createBanner() {
    auto banner = AdNetworks::current().create(AdNetworkId::Mediation, AdFormat::Banner, "");
    banner->setPosition(AdPosition::Bottom);
    return banner;
}

// A banner already loaded ignores load() and simply becomes visible again. For placement 3 its
// unit id reads "placement 3".
void MediationService::showBanner(AdUnit& banner, int placement) {
    if (!initialized_) return;
    banner.setUnitId("placement " + std::to_string(placement));
    banner.setHidden(false);
    banner.load();
}

void MediationService::hideBanner(AdUnit& banner) { banner.setHidden(true); }

void MediationService::reset() {
    initialized_ = false;
    for (auto* slot : {&interstitial_, &rewardedVideo_})
        if (*slot) (*slot)->destroy();
    interstitial_.reset();
    rewardedVideo_.reset();
    onScreen_.clear();
    subscribers_.clear();
}

int MediationService::subscribe(MediationEvents events) {
    // Ids keep counting up across reset(), so an old id cannot remove a newer subscriber.
    subscribers_.emplace_back(nextSubscriber_, std::move(events));
    return nextSubscriber_++;
}

void MediationService::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
