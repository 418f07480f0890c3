/*
 * Registers the daily-reward types, with the names of their fields, values and operations. The
 * prize struct and the state enum come ahead of the components whose fields use them.
 */
#include "platform/dailyrewards/DailyRewardsPackage.h"

#include "platform/dailyrewards/DailyRewardUI.h"
#include "platform/dailyrewards/DailyRewards.h"
#include "platform/scene/Describe.h"

namespace engine {

void describeDailyRewardsPackage() {
    describe<DailyReward>("DailyReward").FIELD(DailyReward, unit).FIELD(DailyReward, reward).FIELD(DailyReward, sprite);
    describe<DailyRewardState>("DailyRewardState")
        .VALUE(DailyRewardState, UNCLAIMED_AVAILABLE)
        .VALUE(DailyRewardState, UNCLAIMED_UNAVAILABLE)
        .VALUE(DailyRewardState, CLAIMED);
    // CheckRewards recomputes availableReward and lastReward, so a value written to either through
    // these fields lasts only until the next check.
    describe<DailyRewards>("DailyRewards")
        .FIELD(DailyRewards, rewards)
        .FIELD(DailyRewards, secondsBetweenPrizes)
        .FIELD(DailyRewards, initializeDelay)
        .FIELD(DailyRewards, availableReward)
        .FIELD(DailyRewards, lastReward)
        .FIELD(DailyRewards, debugTime)
        .OP(DailyRewards, CheckRewards)
        .OP(DailyRewards, ClaimPrize)
        .OP(DailyRewards, Reset);
    // Only data is listed, no operation: a state written through these fields shows on the tile
    // once Refresh runs.
    describe<DailyRewardUI>("DailyRewardUI")
        .FIELD(DailyRewardUI, day)
        .FIELD(DailyRewardUI, reward)
        .FIELD(DailyRewardUI, state)
        .FIELD(DailyRewardUI, textDay)
        .FIELD(DailyRewardUI, textReward)
        .FIELD(DailyRewardUI, imageReward)
        .FIELD(DailyRewardUI, background)
        .FIELD(DailyRewardUI, claimedMark)
        .FIELD(DailyRewardUI, availableColor)
        .FIELD(DailyRewardUI, unavailableColor)
        .FIELD(DailyRewardUI, claimedColor);
}

}  // namespace engine
