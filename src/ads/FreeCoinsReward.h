#pragma once
#include <cstdint>

// What a rewarded video watched to the end pays, the same for every network: 500 coins into the stored
// balance, the menu's free-coins panel and its balance label. The balance is read afresh at each payment, so
// payments of both networks in one menu visit add up, and a video that ends after the menu has gone still pays.
class FreeCoinsReward {
public:
    FreeCoinsReward() = delete;

    static constexpr std::int32_t coinsPerVideo = 500;

    // Returns the new stored balance.
    static std::int32_t pay();
};
