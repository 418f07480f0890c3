#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// One day's prize of the daily-reward package.
struct DailyReward {
    std::string unit;    // "Coins", or the name of what is unlocked
    int reward = 0;      // the amount; 0 for a prize that unlocks something
    std::string sprite;  // its picture
};

// The daily-reward package's core: which day's prize is available, when the next one comes and what was
// claimed, kept in the settings store and timed by the wall clock. A prize comes `secondsBetweenPrizes` after
// the last claim; claiming again within twice that keeps the streak (the next day's prize), later it starts
// over at day 1; after the last prize it starts over too. Like the real package it reads its records a moment
// after it starts and then tells onInitialize (with an error when it has no prizes).
//
// A clock set back before the last claim, or a stored time that does not read as one, never pays: the wait
// for the next prize starts again from now, and the time left is never below 0 nor above the full wait.
class DailyRewards : public Component {
public:
    std::vector<DailyReward> rewards;
    float secondsBetweenPrizes = 86400;
    float initializeDelay = 0.25f;  // real seconds until the records are read

    int availableReward = 0;  // the day whose prize can be claimed now; 0 when none
    int lastReward = 0;       // the last day claimed; 0 when none (or the streak ended)
    double debugTime = 0;     // seconds added to the wall clock (debug controls)

    ListenerList<int> onClaimPrize;                       // the day claimed
    ListenerList<bool, const std::string&> onInitialize;  // error, what went wrong

    static constexpr const char* lastClaimKey = "DailyRewardsLastClaim";  // "2026-01-01T12:00:00Z"
    static constexpr const char* lastDayKey = "DailyRewardsLastDay";

    void start();
    bool initialized() const { return initialized_; }

    // Brings availableReward and lastReward up to date with the clock and the stored claims.
    void CheckRewards();
    // Takes the available prize (nothing when none is) and tells onClaimPrize.
    void ClaimPrize();
    // Seconds until the next prize: 0 while one is available, at most secondsBetweenPrizes.
    double GetTimeDifference();
    // "HH:MM:SS" (hours may pass 99), never negative.
    static std::string GetFormattedTime(double seconds);
    // Forgets every claim: day 1 is available again.
    void Reset();
    // The clock step, called every frame while the panel lives: a clock set back before the last claim is
    // caught here.
    void TickTime();

    // The prize of a day (1 for the first), or none.
    const DailyReward* rewardOf(int day) const;

private:
    double clockNow() const;
    // Reads the stored time of the last claim; a time that does not read, or that lies after now, is replaced
    // by now.
    void readLastClaim(double now);
    // The clock is before the last claim: the wait starts again from now.
    void restartWait(double now, const std::string& stored);
    Routine initialize();

    bool initialized_ = false;
    std::optional<double> lastClaim_;  // as last read from the store, so the countdown reads no store per frame
};

}  // namespace engine
