#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdUnit.h"
#include "platform/core/Component.h"

// The menu's free-coins button of the primary network: shows the network's rewarded video when one is loaded
// and pays for it once it has been watched to the end.
class PrimaryRewardedVideo : public engine::Component {
public:
    // The configured rewarded ad unit identifier.
    std::string rewardedAdUnitId = "lumen-rewarded-3118";

    void start();
    void onDestroy();

    void RequestRewardBasedVideo();
    void ShowRewardedVideo();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    void handle(const engine::AdCallback& callback);

    std::shared_ptr<engine::AdUnit> rewardBasedVideo;
    int score = 0;
    int listener_ = 0;
};
