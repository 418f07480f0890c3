#pragma once
#include <memory>
#include <string>

#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

// The menu's free-coins button of the secondary network: clickable once the network has the video of
// mySurfacingId ready; a video of that placement watched to the end pays.
class SecondaryRewardedVideo : public engine::Component {
public:
    std::string gameId = "4817203";
    engine::Handle<engine::Button> myButton;
    std::string mySurfacingId = "rewardedVideo";

    void start();
    void onDestroy();

    void ShowRewardedVideo();

    void OnAdReady(const std::string& placementId);
    void OnAdFinished(const std::string& placementId, engine::ShowResult result);
    void OnAdError(const std::string&) {}
    void OnAdStarted(const std::string&) {}

private:
    int score = 0;
    int listener_ = 0;
    bool watching_ = false;  // a video of mySurfacingId asked for by this button is on screen
};
