/*
 * Creates banners and interstitials for callers and keeps one rewarded-video ad itself. That ad
 * exists from construction on, so rewardedVideo() has something to refer to, and reset() swaps it
 * for a fresh one. Loading and showing are the work of AdUnit; this class picks the network,
 * format and unit id.
 */
#include "platform/ads/PrimaryAdNetwork.h"

#include "platform/ads/AdLog.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/World.h"

namespace engine {

PrimaryAdNetwork::PrimaryAdNetwork(World& world)
    : rewardedVideo_(world.service<AdNetworks>().create(AdNetworkId::Primary, AdFormat::RewardedVideo, "")) {}

PrimaryAdNetwork& PrimaryAdNetwork::current() { return World::current().service<PrimaryAdNetwork>(); }

void PrimaryAdNetwork::reset() {
    initialized_ = false;
    // Destroying drops its listeners, so after reset() they must be added to the new ad, and
    // references from rewardedVideo() fetched anew.
    rewardedVideo_->destroy();
    rewardedVideo_ = AdNetworks::current().create(AdNetworkId::Primary, AdFormat::RewardedVideo, "");
}

void PrimaryAdNetwork::initialize(std::function<void()> done) {
    if (!initialized_) AdLog::record("primary", "network", "initialised");
    initialized_ = true;
    if (done) AdNetworks::current().after(0, std::move(done));
}

std::shared_ptr<AdUnit> PrimaryAdNetwork::createInterstitial(std::string adUnitId) {
    return AdNetworks::current().create(AdNetworkId::Primary, AdFormat::Interstitial, std::move(adUnitId));
}

std::shared_ptr<AdUnit> PrimaryAdNetwork::createBanner(std::string adUnitId, AdPosition position) {
    auto banner = AdNetworks::current().create(AdNetworkId::Primary, AdFormat::Banner, std::move(adUnitId));
    banner->setPosition(position);
    return banner;
}

void PrimaryAdNetwork::load(AdUnit& ad, const PrimaryAdRequest&) { ad.load(); }

void PrimaryAdNetwork::loadRewardedVideo(const PrimaryAdRequest&, std::string adUnitId) {
    // Keeps the unit id of the ad on screen unchanged; load() would do nothing then anyway.
    if (rewardedVideo_->isShowing()) return;
    rewardedVideo_->setUnitId(std::move(adUnitId));
    rewardedVideo_->load();
}

}  // namespace engine
