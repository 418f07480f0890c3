/*
 * Checks the game's shared coin functions and small display helpers against the wallet, the stored
 * balance and the labels. Earning and spending go through the wallet, and an accepted change is
 * then stored and shown; paying into the stored balance leaves the wallet out. Amounts are held
 * within the 32-bit range, and the ledger records what was really applied. The label list and the
 * ledger are static, so the fixture resets the statics before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {
constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();

// The play scene's hub with its score label, and a menu's coin label that shows the balance too.
class GameKitTest : public ::testing::Test {
protected:
    // The reset has to come first, because it also empties the list of balance labels and would
    // drop the one added here.
    GameKitTest() {
        Registration::resetStatics();
        world.createObject("GameControl").addComponent<GameControl>().Scoretext = &score;
        GameKit::addBalanceLabel(&menuCoins);
    }
    // A destructor's body runs before the members are destroyed, so the label list is emptied
    // while the labels still exist.
    ~GameKitTest() override { Registration::resetStatics(); }
    // Gives -1 when nothing is stored, which keeps that apart from a stored 0.
    int stored() { return Settings::getInt(SettingsKeys::money, -1); }

    World world;
    Text& score = world.createObject("Score").addComponent<Text>();
    Text& menuCoins = world.createObject("MenuCoins").addComponent<Text>();
};
}  // namespace

TEST_F(GameKitTest, EarningAddsStoresAndShowsTheBalanceAndStopsAtTheLimits) {
    // 2147483600 + 100 would pass the largest value, 2147483647, by 53 and stops there. A negative
    // amount is taken off, and least + 10 - 20 stops at the smallest value. With -5 + most the sum
    // fits and is exact.
    struct Case {
        std::int32_t balance, amount, after;
    } cases[] = {{1000, 250, 1250},    {2147483600, 100, most},  {most, most, most},
                 {-5, most, most - 5}, {least + 10, -20, least}, {100, -30, 70}};
    for (const Case& c : cases) {
        Wallet::coins = c.balance;
        GameKit::earnCoins(c.amount);
        EXPECT_EQ(Wallet::coins, c.after) << c.balance << " + " << c.amount;
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(score.text, std::to_string(c.after));
        EXPECT_EQ(menuCoins.text, std::to_string(c.after));
    }
}

TEST_F(GameKitTest, ASpendTheBalanceCannotCoverIsRefusedAndChangesNothing) {
    struct Case {
        // A price equal to the balance is paid and leaves 0. The smallest balance less the largest
        // price does not fit in 32 bits and must still come out as refused. A price of -1 counts
        // as paid, but a full balance cannot grow.
        std::int32_t balance, price;
        bool paid;
        std::int32_t after;
    } cases[] = {{500, 200, true, 300}, {500, 500, true, 0},         {499, 500, false, 499},
                 {0, 1, false, 0},      {least, most, false, least}, {most, -1, true, most}};
    for (const Case& c : cases) {
        Wallet::coins = c.balance;
        // The 7 and the label text are markers that match no balance here, so a refused spend that
        // stored or showed anything would be noticed.
        Settings::setInt(SettingsKeys::money, 7);
        score.text = "untouched";
        EXPECT_EQ(GameKit::spendCoins(c.price), c.paid) << c.balance << " - " << c.price;
        EXPECT_EQ(Wallet::coins, c.after);
        EXPECT_EQ(stored(), c.paid ? c.after : 7);
        EXPECT_EQ(score.text, c.paid ? std::to_string(c.after) : "untouched");
    }
}

TEST_F(GameKitTest, APaymentIntoTheStoredBalanceLeavesTheWalletAlone) {
    Wallet::coins = 42;
    EXPECT_EQ(GameKit::payIntoStoredCoins(500), 500);  // nothing stored reads 0
    EXPECT_EQ(GameKit::payIntoStoredCoins(500), 1000);
    EXPECT_EQ(stored(), 1000);
    EXPECT_EQ(menuCoins.text, "1000");
    EXPECT_EQ(Wallet::coins, 42);
    // Only 1 of the 500 fits, and the stored balance stops at the largest value.
    Settings::setInt(SettingsKeys::money, most - 1);
    EXPECT_EQ(GameKit::payIntoStoredCoins(500), most);
}

TEST_F(GameKitTest, LabelsGoneWithTheirSceneOrAFreshStartAreNoLongerWritten) {
    world.destroy(menuCoins.gameObject());
    world.step(0.1f);
    GameKit::earnCoins(1);  // a destroyed label is passed over
    Text& later = world.createObject("Later").addComponent<Text>();
    GameKit::addBalanceLabel(&later);
    GameKit::showBalance(5);
    EXPECT_EQ(later.text, "5");
    // This time the label still exists; its text staying at 5 shows that the reset took it off the
    // list.
    Registration::resetStatics();
    GameKit::earnCoins(1);
    EXPECT_EQ(later.text, "5");
}

TEST_F(GameKitTest, TheScoreLabelAndTheTimeScale) {
    GameKit::showScore(1234);
    EXPECT_EQ(score.text, "1234");
    EXPECT_EQ(menuCoins.text, "");  // a score is not the balance
    GameKit::setTimeScale(GameKit::slowMotion);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 0.2f);
    GameKit::setTimeScale(GameKit::pausedTime);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 0.f);
}

TEST(GameKitClock, FieldsHaveTwoDigitsAtLeast) {
    // The two digits are a minimum, so 100 is not cut, and a minus sign does not count as one of
    // them: -1 gives -01.
    const std::pair<float, const char*> cases[] = {{0, "00"}, {5, "05"}, {59, "59"}, {100, "100"}, {-1, "-01"}};
    for (auto [value, shown] : cases) EXPECT_EQ(GameKit::twoDigits(value), shown) << value;
}

TEST_F(GameKitTest, TheLedgerKeepsWhatWasAppliedAndStartsAgainWithTheStatics) {
    // Leaves room for just 10 coins, so the ledger must show 10 earned and not the 100 asked for.
    Wallet::coins = most - 10;
    GameKit::earnCoins(100);  // only 10 fit
    GameKit::spendCoins(30);
    GameKit::payIntoStoredCoins(5);
    EXPECT_EQ(GameKit::ledger().earned, 10);
    EXPECT_EQ(GameKit::ledger().spent, 30);
    EXPECT_EQ(GameKit::ledger().paidIn, 5);
    Registration::resetStatics();
    EXPECT_EQ(GameKit::ledger().earned + GameKit::ledger().spent + GameKit::ledger().paidIn, 0);
}
