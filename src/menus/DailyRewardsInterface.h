#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dailyrewards/DailyRewardUI.h"
#include "platform/dailyrewards/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The menu's daily-reward panel over the daily-reward package: one tile per prize, the claim button while a
// prize is there, the countdown to the next one otherwise, and a claimed coin prize paid into the stored balance.
class DailyRewardsInterface : public engine::Component {
public:
    bool isDebug = false;
    engine::Handle<engine::GameObject> panelDebug;
    engine::Handle<engine::GameObject> panelReward;
    engine::Handle<engine::Text> textReward;
    engine::Handle<engine::Text> coinsText;
    engine::Handle<engine::Button> buttonClaim;
    engine::Handle<engine::Image> imageReward;
    engine::Handle<engine::Text> textTimeDue;
    engine::Handle<engine::GameObject> CongPanel;
    std::vector<engine::Handle<engine::GameObject>> dailyRewardGo;

    void awake();
    void onEnable();
    void onDisable();
    void start();

    void Claim_Button();
    void Close_Reward_Given_Panel();
    void Advanced_One_Day();
    void Reset_All_Values();

    void UpdateUI();
    void CheckTimeDifference();

private:
    void OnInitialize(bool error, const std::string& errorMessage);
    void OnClaimPrize(int day);
    engine::Routine tick();

    bool readyToClaim = false;
    std::vector<engine::Handle<engine::DailyRewardUI>> dailyRewardsUI;
    engine::Handle<engine::DailyRewards> dailyRewards;
    int claimListener_ = 0, initializeListener_ = 0;
    long long shownSecondsLeft_ = -1;  // the countdown text is written only when its seconds change
};
