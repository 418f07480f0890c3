#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdUnit.h"

namespace engine {

class World;

// What the mediation service tells its subscribers; placements are numbers.
struct MediationEvents {
    std::function<void(int placement)> interstitialShown;
    std::function<void(int placement, const std::string& message)> interstitialFailedToShow;
    std::function<void(int placement)> rewardedVideoShown;
    std::function<void(int placement, const std::string& message)> rewardedVideoFailedToShow;
    std::function<void(int placement)> rewardedVideoCompleted;
};

// The ad mediation service of one world (world.service<MediationService>()): one interstitial and one rewarded
// video loaded at a time, shown for a numbered placement, and banners shown and hidden by placement. It is
// available once initialised (the scenes that use it carry an AdNetworkSetup for it, which does that).
class MediationService {
public:
    explicit MediationService(World& world);
    static MediationService& current();

    void initialize();
    bool available() const { return initialized_; }

    void loadInterstitial();
    bool isInterstitialReady() const;
    void showInterstitial(int placement);

    void loadRewardedVideo();
    bool isRewardedVideoReady(int placement) const;
    void showRewardedVideo(int placement);

    std::shared_ptr<AdUnit> createBanner();
    void showBanner(AdUnit& banner, int placement);
    void hideBanner(AdUnit& banner);

    int subscribe(MediationEvents events);
    void unsubscribe(int id);

    void reset();

private:
    void load(std::shared_ptr<AdUnit>& slot, AdFormat format);
    void attach(AdUnit& ad);
    void show(std::shared_ptr<AdUnit>& slot, bool video, int placement);
    void failed(bool video, int placement, const std::string& message);
    template <class F>
    void tell(F&& call);

    bool initialized_ = false;
    std::shared_ptr<AdUnit> interstitial_, rewardedVideo_;
    std::vector<std::shared_ptr<AdUnit>> onScreen_;  // shown ads are kept until they close
    int nextSubscriber_ = 1;
    std::vector<std::pair<int, MediationEvents>> subscribers_;
};

}  // namespace engine
