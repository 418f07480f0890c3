/*
 * Checks that resetStatics brings a changed coin balance back to the starting 1000000.
 */
#include <gtest/gtest.h>

#include "hub/Wallet.h"
#include "platform/core/Registration.h"

TEST(Wallet, ResetStaticsRestoresTheBalanceOfAFreshProcess) {
    EXPECT_EQ(Wallet::startingCoins, 1000000);
    Wallet::coins = 42;
    engine::Registration::resetStatics();
    EXPECT_EQ(Wallet::coins, 1000000);
}
