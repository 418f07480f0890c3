/*
 * Requests the primary network's rewarded video, shows it on demand and pays the player when the
 * network reports a reward. start() attaches one listener to the network's shared video unit.
 * While the component lives, events go through handle() to the logging methods, and the reward
 * also updates score; once it is gone, the listener itself pays and then detaches.
 */
#include "ads/PrimaryRewardedVideo.h"

#include <cstdio>

#include "ads/FreeCoinsReward.h"
#include "hub/SettingsKeys.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

void PrimaryRewardedVideo::start() {
    score = engine::Settings::getInt(SettingsKeys::money, 0);
    auto& network = world().service<engine::PrimaryAdNetwork>();
    network.initialize([] {});
    // Takes a share in the network's own video unit, so it stays valid for as long as this
    // component holds it.
    rewardBasedVideo = network.rewardedVideo().shared_from_this();
    // The listener needs its own number to remove itself, but listen() returns that number only
    // after the lambda is built, so both share this cell and it is filled in afterwards. The video
    // is captured weakly, since a strong pointer inside its own listener would keep the unit alive
    // forever.
    auto id = std::make_shared<int>(0);
    // The listener outlives the component while its video plays, so a video watched after the menu has gone
    // still pays; then it removes itself when the video closes.
    *id = rewardBasedVideo->listen(
        [self = engine::Handle<PrimaryRewardedVideo>(this), id,
         video = std::weak_ptr<engine::AdUnit>(rewardBasedVideo)](const engine::AdCallback& c) {
            if (PrimaryRewardedVideo* component = self.get()) {
                component->handle(c);
                // Returning here prevents a double payment: handle() has already paid for a
                // Rewarded event.
                return;
            }
            // Reached only without the component. Payment relies on Rewarded arriving before
            // Closed, because Closed removes the listener.
            if (c.event == engine::AdEvent::Rewarded) FreeCoinsReward::pay();
            if (c.event == engine::AdEvent::Closed || c.event == engine::AdEvent::FailedToShow)
                if (auto v = video.lock()) v->unlisten(*id);
        });
    listener_ = *id;
    RequestRewardBasedVideo();
}

void PrimaryRewardedVideo::onDestroy() {
    // A video still playing keeps its listener, which pays and cleans up later; otherwise it is
    // removed now.
    if (rewardBasedVideo && !rewardBasedVideo->isShowing()) rewardBasedVideo->unlisten(listener_);
}

void PrimaryRewardedVideo::RequestRewardBasedVideo() {
    world().service<engine::PrimaryAdNetwork>().loadRewardedVideo(engine::PrimaryAdRequest{}, rewardedAdUnitId);
}

void PrimaryRewardedVideo::ShowRewardedVideo() {
    // A video that is not loaded is only logged here, not requested.
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
    else engine::Log::info("RewardedVideoIsNotCalling");
}

void PrimaryRewardedVideo::handle(const engine::AdCallback& c) {
    switch (c.event) {
        case engine::AdEvent::Loaded:
            HandleRewardBasedVideoLoaded();
            break;
        case engine::AdEvent::FailedToLoad:
            HandleRewardBasedVideoFailedToLoad(c.message);
            break;
        case engine::AdEvent::Opening:
            HandleRewardBasedVideoOpened();
            break;
        case engine::AdEvent::Started:
            HandleRewardBasedVideoStarted();
            break;
        case engine::AdEvent::Rewarded:
            HandleRewardBasedVideoRewarded(c.amount, c.rewardType);
            break;
        case engine::AdEvent::Closed:
            HandleRewardBasedVideoClosed();
            break;
        case engine::AdEvent::LeftApplication:
            HandleRewardBasedVideoLeftApplication();
            break;
        default:
            break;
    }
}

void PrimaryRewardedVideo::HandleRewardBasedVideoLoaded() {
    engine::Log::info("HandleRewardBasedVideoLoaded event received");
}

void PrimaryRewardedVideo::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void PrimaryRewardedVideo::HandleRewardBasedVideoOpened() {
    engine::Log::info("HandleRewardBasedVideoOpened event received");
}

void PrimaryRewardedVideo::HandleRewardBasedVideoStarted() {
    engine::Log::info("HandleRewardBasedVideoStarted event received");
}

void PrimaryRewardedVideo::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    char text[32];
    // %g drops trailing zeros, so 10.0 is logged as 10 and 0.5 as 0.5. Its longest results fit
    // well within 32 characters.
    std::snprintf(text, sizeof text, "%g", amount);
    engine::Log::info(std::string("HandleRewardBasedVideoRewarded event received for ") + text + " " + type);
    // The network's amount and type are only logged: a reward of 10 still pays coinsPerVideo,
    // which is 500. score takes the balance that pay() returns.
    score = FreeCoinsReward::pay();
}

void PrimaryRewardedVideo::HandleRewardBasedVideoClosed() {
    engine::Log::info("HandleRewardBasedVideoClosed event received");
}

void PrimaryRewardedVideo::HandleRewardBasedVideoLeftApplication() {
    engine::Log::info("HandleRewardBasedVideoLeftApplication event received");
}

DESCRIBE_COMPONENT(PrimaryRewardedVideo) {
    engine::describe<PrimaryRewardedVideo>("PrimaryRewardedVideo")
        .FIELD(PrimaryRewardedVideo, rewardedAdUnitId)
        .OP(PrimaryRewardedVideo, RequestRewardBasedVideo)
        .OP(PrimaryRewardedVideo, ShowRewardedVideo);
}
