#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dailyrewards/DailyRewards.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

enum class DailyRewardState : int { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

// One day's tile of the daily-reward panel: the day, the prize, and its state drawn by colour and a mark.
class DailyRewardUI : public Component {
public:
    int day = 0;
    DailyReward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    Handle<Text> textDay;
    Handle<Text> textReward;
    Handle<Image> imageReward;
    Handle<Image> background;
    Handle<GameObject> claimedMark;  // shown once the day is claimed
    Vec4 availableColor{0.95f, 0.75f, 0.15f, 1};
    Vec4 unavailableColor{0.25f, 0.28f, 0.36f, 1};
    Vec4 claimedColor{0.2f, 0.55f, 0.3f, 1};

    // Writes the day and the prize.
    void Initialize();
    // Draws the state.
    void Refresh();
};

}  // namespace engine
