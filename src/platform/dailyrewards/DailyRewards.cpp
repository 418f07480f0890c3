/*
 * Works out which day's prize is open from two stored values, the last day claimed and the time of
 * that claim, and from the wall clock shifted by debugTime. CheckRewards rereads both and sets
 * availableReward; ClaimPrize runs it first, then stores the claim before it tells the listeners.
 * Between checks the countdown and the tick use the cached lastClaim_ and open no prize
 * themselves: a finished wait shows in availableReward only after the next CheckRewards.
 */
#include "platform/dailyrewards/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/storage/Settings.h"

namespace engine {

void DailyRewards::start() { startRoutine(initialize()); }

Routine DailyRewards::initialize() {
    co_await WaitForSecondsRealtime(initializeDelay);
    // Set before either outcome, so initialized() is also true after the error for an empty prize
    // list.
    initialized_ = true;
    if (rewards.empty()) {
        onInitialize.invoke(true, "no prizes are set");
        co_return;
    }
    CheckRewards();
    onInitialize.invoke(false, "");
}

double DailyRewards::clockNow() const { return WallClock::now() + debugTime; }

const DailyReward* DailyRewards::rewardOf(int day) const {
    // Testing day < 1 first keeps a negative day from becoming a huge size_t in the cast.
    if (day < 1 || std::size_t(day) > rewards.size()) return nullptr;
    return &rewards[std::size_t(day - 1)];
}

void DailyRewards::readLastClaim(double now) {
    lastClaim_.reset();
    if (!Settings::hasKey(lastClaimKey)) return;
    const std::string stored = Settings::getString(lastClaimKey);
    lastClaim_ = WallClock::parse(stored);
    if (!lastClaim_) {
        Log::warning("Daily rewards: the time of the last claim \"" + stored +
                     "\" is not a time; the wait for the next prize starts now");
        lastClaim_ = now;
        // Stored as well as cached: otherwise the next check would read the bad text again and
        // restart the wait once more.
        Settings::setString(lastClaimKey, WallClock::format(now));
    } else if (*lastClaim_ > now) {
        restartWait(now, stored);
    }
}

void DailyRewards::restartWait(double now, const std::string& stored) {
    Log::warning("Daily rewards: the clock is before the last claim (" + stored +
                 "); the wait for the next prize starts now");
    lastClaim_ = now;
    Settings::setString(lastClaimKey, WallClock::format(now));
}

void DailyRewards::CheckRewards() {
    const double now = clockNow();
    const int days = int(rewards.size());
    // The clamp covers a prize list that is now shorter than the stored day.
    lastReward = std::clamp(Settings::getInt(lastDayKey, 0), 0, days);
    readLastClaim(now);
    if (!lastClaim_) {
        lastReward = 0;
        availableReward = days > 0 ? 1 : 0;
        return;
    }
    const double since = now - *lastClaim_;
    // With a wait of 86400 and day 2 claimed last, 20 hours (72000) gives no prize, 30 hours
    // (108000) gives day 3, and 48 hours or more gives day 1 again.
    if (since < secondsBetweenPrizes) {
        availableReward = 0;
    } else if (since < 2.0 * secondsBetweenPrizes && lastReward < days) {
        availableReward = lastReward + 1;
    } else {
        lastReward = 0;  // the streak was broken, or every prize was taken: it starts over
        availableReward = days > 0 ? 1 : 0;
    }
}

void DailyRewards::ClaimPrize() {
    CheckRewards();
    if (availableReward == 0) {
        Log::info("Daily rewards: no prize to claim yet");
        return;
    }
    const int day = availableReward;
    lastReward = day;
    availableReward = 0;
    const double now = clockNow();
    lastClaim_ = now;
    // Written before the event, so a listener that calls CheckRewards already finds this claim.
    Settings::setInt(lastDayKey, day);
    Settings::setString(lastClaimKey, WallClock::format(now));
    onClaimPrize.invoke(day);
}

double DailyRewards::GetTimeDifference() {
    if (availableReward > 0 || !lastClaim_) return 0;
    return std::clamp(*lastClaim_ + secondsBetweenPrizes - clockNow(), 0.0, double(secondsBetweenPrizes));
}

std::string DailyRewards::GetFormattedTime(double seconds) {
    // Rounded up, so 0.2 seconds left still reads 00:00:01 and zero appears only once the wait is
    // over; 3661.5 gives 01:01:02.
    const long long whole = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void DailyRewards::Reset() {
    Settings::deleteKey(lastClaimKey);
    Settings::deleteKey(lastDayKey);
    lastClaim_.reset();
    lastReward = 0;
    availableReward = rewards.empty() ? 0 : 1;
}

void DailyRewards::TickTime() {
    const double now = clockNow();
    // After a restart lastClaim_ equals now, so the warning does not repeat each frame. An open
    // prize is left to CheckRewards.
    if (availableReward == 0 && lastClaim_ && *lastClaim_ > now) restartWait(now, WallClock::format(*lastClaim_));
}

}  // namespace engine
