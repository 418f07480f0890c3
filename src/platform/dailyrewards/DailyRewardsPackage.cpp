#include "platform/dailyrewards/DailyRewardsPackage.h"

#include "platform/dailyrewards/DailyRewardUI.h"
#include "platform/dailyrewards/DailyRewards.h"
#include "platform/scene/Describe.h"

namespace engine {

void describeDailyRewardsPackage() {
    describe<DailyReward>("DailyReward")
        .field("unit", &DailyReward::unit)
        .field("reward", &DailyReward::reward)
        .field("sprite", &DailyReward::sprite);
    describe<DailyRewardState>("DailyRewardState")
        .value("UNCLAIMED_AVAILABLE", DailyRewardState::UNCLAIMED_AVAILABLE)
        .value("UNCLAIMED_UNAVAILABLE", DailyRewardState::UNCLAIMED_UNAVAILABLE)
        .value("CLAIMED", DailyRewardState::CLAIMED);
    describe<DailyRewards>("DailyRewards")
        .field("rewards", &DailyRewards::rewards)
        .field("secondsBetweenPrizes", &DailyRewards::secondsBetweenPrizes)
        .field("initializeDelay", &DailyRewards::initializeDelay)
        .field("availableReward", &DailyRewards::availableReward)
        .field("lastReward", &DailyRewards::lastReward)
        .field("debugTime", &DailyRewards::debugTime)
        .op("CheckRewards", &DailyRewards::CheckRewards)
        .op("ClaimPrize", &DailyRewards::ClaimPrize)
        .op("Reset", &DailyRewards::Reset);
    describe<DailyRewardUI>("DailyRewardUI")
        .field("day", &DailyRewardUI::day)
        .field("reward", &DailyRewardUI::reward)
        .field("state", &DailyRewardUI::state)
        .field("textDay", &DailyRewardUI::textDay)
        .field("textReward", &DailyRewardUI::textReward)
        .field("imageReward", &DailyRewardUI::imageReward)
        .field("background", &DailyRewardUI::background)
        .field("claimedMark", &DailyRewardUI::claimedMark)
        .field("availableColor", &DailyRewardUI::availableColor)
        .field("unavailableColor", &DailyRewardUI::unavailableColor)
        .field("claimedColor", &DailyRewardUI::claimedColor);
}

}  // namespace engine
