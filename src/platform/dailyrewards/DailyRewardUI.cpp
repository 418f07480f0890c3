/*
 * Fills one tile's texts and picture, then colours it by its state. Refresh can run alone when
 * only the state has changed, and a widget that is not set is skipped.
 */
#include "platform/dailyrewards/DailyRewardUI.h"

namespace engine {

void DailyRewardUI::Initialize() {
    if (textDay) textDay->setText("Day " + std::to_string(day));
    // An amount of 0 shows the unit alone: 50 with "Coins" reads "50 Coins", an unlock just its
    // name.
    if (textReward)
        textReward->setText(reward.reward > 0 ? std::to_string(reward.reward) + " " + reward.unit : reward.unit);
    if (imageReward) imageReward->sprite = reward.sprite;
    Refresh();
}

void DailyRewardUI::Refresh() {
    if (background) {
        switch (state) {
            case DailyRewardState::UNCLAIMED_AVAILABLE:
                background->color = availableColor;
                break;
            case DailyRewardState::UNCLAIMED_UNAVAILABLE:
                background->color = unavailableColor;
                break;
            case DailyRewardState::CLAIMED:
                background->color = claimedColor;
                break;
        }
    }
    if (claimedMark) claimedMark->setActive(state == DailyRewardState::CLAIMED);
}

}  // namespace engine
