#pragma once
#include <cstdint>

// The coin balance the play scene works with. It is read from and stored to the "money" setting by the
// code that earns or spends; the wallet itself has no operations.
class Wallet {
public:
    Wallet() = delete;

    // What a fresh process holds before anything is read.
    static constexpr std::int32_t startingCoins = 1000000;
    static std::int32_t coins;
};
