/*
 * Defines the coin balance and restores its starting amount on reset.
 */
#include "hub/Wallet.h"

#include "platform/core/Registration.h"

std::int32_t Wallet::coins = Wallet::startingCoins;

RESET_STATICS(Wallet) { Wallet::coins = Wallet::startingCoins; }
