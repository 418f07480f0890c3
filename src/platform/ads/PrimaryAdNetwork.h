#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdUnit.h"

namespace engine {

class World;

// A request to the primary network, built with no options (no keywords, no targeting).
struct PrimaryAdRequest {};

// The primary ad network of one world (world.service<PrimaryAdNetwork>()): banners and interstitials made on
// demand, and the network's single rewarded-video object. Every answer comes later, through the ad's listeners.
class PrimaryAdNetwork {
public:
    explicit PrimaryAdNetwork(World& world);
    static PrimaryAdNetwork& current();

    // `done` runs from the frame loop once the network is ready; a second call only runs `done` again.
    void initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    std::shared_ptr<AdUnit> createInterstitial(std::string adUnitId);
    // A banner of the standard size at `position`, on screen once loaded.
    std::shared_ptr<AdUnit> createBanner(std::string adUnitId, AdPosition position);
    void load(AdUnit& ad, const PrimaryAdRequest& request);

    AdUnit& rewardedVideo() { return *rewardedVideo_; }
    void loadRewardedVideo(const PrimaryAdRequest& request, std::string adUnitId);

    void reset();

private:
    bool initialized_ = false;
    std::shared_ptr<AdUnit> rewardedVideo_;
};

}  // namespace engine
