/*
 * Connects the daily-reward package to the panel's tiles, claim button, countdown and prize
 * message. While enabled, the panel listens for two package events: initialization draws the tiles
 * and starts a per-frame tick, and a claim shows the prize and pays it. The tick advances the
 * package's time and checks the countdown, which calls UpdateUI once the wait is over. The flag
 * readyToClaim joins these paths: while it is set the countdown rests, and UpdateUI sets it again
 * from the tiles on each pass.
 */
#include "menus/DailyRewardsInterface.h"

#include <cmath>

#include "hub/GameKit.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/dailyrewards/DailyRewardsPackage.h"
#include "platform/scene/Describe.h"

namespace {
// Prizes of days 1 to 7 are paid as coins; a later day gets its message but neither picture nor
// payment.
constexpr int lastPaidDay = 7;
constexpr double secondsPerDay = 86400;

void setText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}
}  // namespace

// The package component is expected on the panel's own object. Without it the handle stays empty
// and the other methods skip their package work.
void DailyRewardsInterface::awake() { dailyRewards = gameObject().getComponent<engine::DailyRewards>(); }

void DailyRewardsInterface::onEnable() {
    engine::DailyRewards* core = dailyRewards.get();
    if (!core) return;
    // The listeners capture a handle instead of this, so an event that arrives after the panel is
    // destroyed finds nothing and is dropped.
    engine::Handle<DailyRewardsInterface> self(this);
    claimListener_ = core->onClaimPrize.addListener([self](int day) {
        if (DailyRewardsInterface* panel = self.get()) panel->OnClaimPrize(day);
    });
    initializeListener_ = core->onInitialize.addListener([self](bool error, const std::string& message) {
        if (DailyRewardsInterface* panel = self.get()) panel->OnInitialize(error, message);
    });
    // Shown again after the package was ready: there is no second initialised event, so it ticks again now.
    if (core->initialized()) OnInitialize(false, "");
}

// Removal must match onEnable: a listener left behind would be joined by a second one at the next
// showing, and a single claim would then be paid twice.
void DailyRewardsInterface::onDisable() {
    engine::DailyRewards* core = dailyRewards.get();
    if (!core) return;
    core->onClaimPrize.removeListener(claimListener_);
    core->onInitialize.removeListener(initializeListener_);
}

void DailyRewardsInterface::start() {
    engine::DailyRewards* core = dailyRewards.get();
    if (core) {
        for (int day = 1; day <= int(core->rewards.size()); ++day) {
            // Days count from 1 and tile objects from 0, so day 3 uses entry 2. Prizes beyond the
            // last tile object get no tile.
            if (std::size_t(day) > dailyRewardGo.size()) break;
            engine::GameObject* tileObject = dailyRewardGo[std::size_t(day - 1)].get();
            engine::DailyRewardUI* tile = tileObject ? tileObject->getComponent<engine::DailyRewardUI>() : nullptr;
            if (!tile) continue;
            // The day and prize are set before Initialize, so the tile has its data when it sets
            // itself up.
            tile->day = day;
            tile->reward = *core->rewardOf(day);
            tile->Initialize();
            dailyRewardsUI.emplace_back(tile);
        }
    }
    if (panelDebug) panelDebug->setActive(isDebug);
    // The tile list is filled only in this method, so an UpdateUI that ran earlier had no tiles to
    // draw.
    UpdateUI();
}

void DailyRewardsInterface::UpdateUI() {
    engine::DailyRewards* core = dailyRewards.get();
    if (!core) return;
    // The check runs before availableReward and lastReward are read, so the tiles reflect its
    // outcome.
    core->CheckRewards();
    bool available = false;
    for (auto& handle : dailyRewardsUI) {
        engine::DailyRewardUI* tile = handle.get();
        if (!tile) continue;
        using S = engine::DailyRewardState;
        // With lastReward 3 and availableReward 4, tiles 1 to 3 become claimed, tile 4 claimable
        // and tile 5 onwards unavailable.
        if (tile->day == core->availableReward) {
            tile->state = S::UNCLAIMED_AVAILABLE;
            available = true;
        } else {
            tile->state = tile->day <= core->lastReward ? S::CLAIMED : S::UNCLAIMED_UNAVAILABLE;
        }
        tile->Refresh();
    }
    if (buttonClaim) buttonClaim->gameObject().setActive(available);
    if (available) setText(textTimeDue, "You can claim your reward!");
    // No real countdown value is -1, so the next check rewrites the text even if the same second
    // was shown before.
    shownSecondsLeft_ = -1;
    readyToClaim = available;
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
    // After a failed initialization the tiles stay as they are and no tick starts.
    if (error) return;
    UpdateUI();
    CheckTimeDifference();
    startRoutine(tick());
}

// Waits a frame before each pass, the first included, and has no exit of its own.
engine::Routine DailyRewardsInterface::tick() {
    while (true) {
        co_await engine::NextFrame();
        if (engine::DailyRewards* core = dailyRewards.get()) core->TickTime();
        CheckTimeDifference();
    }
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim) return;
    engine::DailyRewards* core = dailyRewards.get();
    if (!core) return;
    const double left = core->GetTimeDifference();
    if (left <= 0) {
        // UpdateUI overwrites this flag: it stays true only when a tile matches the available
        // reward, otherwise the next frame checks again.
        readyToClaim = true;
        UpdateUI();
        return;
    }
    // Rounding up makes 59.9 and 59.1 seconds both count as 60, so the text is written once per
    // second, not once per frame.
    const auto seconds = static_cast<long long>(std::ceil(left));
    if (seconds == shownSecondsLeft_) return;
    shownSecondsLeft_ = seconds;
    setText(textTimeDue, "Come back in " + engine::DailyRewards::GetFormattedTime(left) + " for your next reward");
}

void DailyRewardsInterface::Claim_Button() {
    engine::Log::info("CLICKED");
    if (engine::DailyRewards* core = dailyRewards.get()) core->ClaimPrize();
    // UpdateUI works the flag out afresh; clearing it first matters when the package is absent and
    // UpdateUI returns early.
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (CongPanel) CongPanel->setActive(true);
    engine::DailyRewards* core = dailyRewards.get();
    const engine::DailyReward* prize = core ? core->rewardOf(day) : nullptr;
    if (!prize) return;
    // A prize amount below 1 is announced as an unlocked item, named by its unit, without a
    // number.
    if (prize->reward >= 1) setText(textReward, "You got " + std::to_string(prize->reward) + " " + prize->unit + "!");
    else setText(textReward, "You unlocked  " + prize->unit + "!");
    if (day < 1 || day > lastPaidDay) return;
    if (imageReward) imageReward->sprite = prize->sprite;
    const std::int32_t balance = GameKit::payIntoStoredCoins(prize->reward);
    // Shows the total after payment, not the prize: 500 stored plus a prize of 100 reads "600".
    setText(coinsText, std::to_string(balance));
}

void DailyRewardsInterface::Close_Reward_Given_Panel() {
    if (panelReward) panelReward->setActive(false);
}

void DailyRewardsInterface::Advanced_One_Day() {
    // The shift adds up, so two presses move the package's clock by 172800 seconds.
    if (engine::DailyRewards* core = dailyRewards.get()) core->debugTime += secondsPerDay;
    UpdateUI();
}

void DailyRewardsInterface::Reset_All_Values() {
    if (engine::DailyRewards* core = dailyRewards.get()) {
        core->Reset();
        core->debugTime = 0;
    }
    // Nothing is redrawn here. Clearing the flag lets a running tick resume the countdown check,
    // which refreshes the text or the tiles.
    readyToClaim = false;
}

DESCRIBE_COMPONENT(DailyRewardsInterface) {
    engine::describeDailyRewardsPackage();
    engine::describe<DailyRewardsInterface>("DailyRewardsInterface")
        .FIELD(DailyRewardsInterface, isDebug)
        .FIELD(DailyRewardsInterface, panelDebug)
        .FIELD(DailyRewardsInterface, panelReward)
        .FIELD(DailyRewardsInterface, textReward)
        .FIELD(DailyRewardsInterface, coinsText)
        .FIELD(DailyRewardsInterface, buttonClaim)
        .FIELD(DailyRewardsInterface, imageReward)
        .FIELD(DailyRewardsInterface, textTimeDue)
        .FIELD(DailyRewardsInterface, CongPanel)
        .FIELD(DailyRewardsInterface, dailyRewardGo)
        .OP(DailyRewardsInterface, Claim_Button)
        .OP(DailyRewardsInterface, Close_Reward_Given_Panel)
        .OP(DailyRewardsInterface, Advanced_One_Day)
        .OP(DailyRewardsInterface, Reset_All_Values);
}
