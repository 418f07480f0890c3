/*
 * Ties a menu button to the rewarded video of one placement, and pays for it even if the menu
 * closes during playback. start registers one listener whose callbacks reach the component through
 * a handle, so they do nothing, or take another path, once it is gone. ShowRewardedVideo sets
 * watching_, OnAdFinished clears it, and onDestroy reads it to decide whether the listener must
 * outlive the component.
 */
#include "ads/SecondaryRewardedVideo.h"

#include "ads/FreeCoinsReward.h"
#include "hub/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

void SecondaryRewardedVideo::start() {
    myButton = gameObject().getComponent<engine::Button>();
    score = engine::Settings::getInt(SettingsKeys::money, 0);
    auto& network = world().service<engine::SecondaryAdNetwork>();
    // The listener reports only what happens after it is added, so the present state is read here
    // first.
    if (engine::Button* button = myButton.get()) button->interactable = network.isReady(mySurfacingId);

    // The listener needs its own number to remove itself, but addListener returns that number only
    // after the lambda is built; the shared int is filled in afterwards.
    auto id = std::make_shared<int>(0);
    engine::Handle<SecondaryRewardedVideo> self(this);
    engine::SecondaryAdListener listener;
    listener.ready = [self](const std::string& placement) {
        if (auto* c = self.get()) c->OnAdReady(placement);
    };
    listener.error = [self](const std::string& message) {
        if (auto* c = self.get()) c->OnAdError(message);
    };
    listener.started = [self](const std::string& placement) {
        if (auto* c = self.get()) c->OnAdStarted(placement);
    };
    // Kept past the component while its video plays, so a video watched after the menu has gone still pays;
    // it removes itself once that video ends.
    listener.finished = [self, id, surfacing = mySurfacingId](const std::string& placement, engine::ShowResult result) {
        if (auto* c = self.get()) {
            c->OnAdFinished(placement, result);
            return;
        }
        // Here the component is gone: other placements are ignored and leave the listener in
        // place, while any result of its own placement removes it, paid or not.
        if (placement != surfacing) return;
        if (result == engine::ShowResult::Finished) FreeCoinsReward::pay();
        engine::SecondaryAdNetwork::current().removeListener(*id);
    };
    *id = listener_ = network.addListener(std::move(listener));
    // Initialized after the listener is added, so events raised during initialization are not
    // missed.
    network.initialize(gameId, true);
}

void SecondaryRewardedVideo::onDestroy() {
    if (!watching_) world().service<engine::SecondaryAdNetwork>().removeListener(listener_);
}

void SecondaryRewardedVideo::ShowRewardedVideo() {
    auto& network = world().service<engine::SecondaryAdNetwork>();
    // Taken before show, so asking for a video that is not ready does not keep the listener past
    // onDestroy.
    watching_ = network.isReady(mySurfacingId);
    network.show(mySurfacingId);
}

void SecondaryRewardedVideo::OnAdReady(const std::string& placementId) {
    if (placementId != mySurfacingId) return;
    if (engine::Button* button = myButton.get()) button->interactable = true;
}

void SecondaryRewardedVideo::OnAdFinished(const std::string& placementId, engine::ShowResult result) {
    // Cleared for any result, failed ones included, so a later onDestroy removes the listener as
    // usual.
    if (placementId == mySurfacingId) watching_ = false;
    if (result == engine::ShowResult::Failed) {
        engine::Log::warning("The ad did not finish due to an error.");
    } else if (result == engine::ShowResult::Finished && placementId == mySurfacingId) {
        // Only the rewarded placement pays: an interstitial of the network ending in the menu is no reward.
        engine::Log::info("Ads Successfully Shown");
        score = FreeCoinsReward::pay();
    }
}

DESCRIBE_COMPONENT(SecondaryRewardedVideo) {
    engine::describe<SecondaryRewardedVideo>("SecondaryRewardedVideo")
        .FIELD(SecondaryRewardedVideo, gameId)
        .FIELD(SecondaryRewardedVideo, myButton)
        .FIELD(SecondaryRewardedVideo, mySurfacingId)
        .OP(SecondaryRewardedVideo, ShowRewardedVideo);
}
