/*
 * Drives car purchases from the showroom through to the stored balance, the coin display, the buy
 * panel, the log and the analytics events. The fixture builds the scene but does not step it, so a
 * test can first change cars or settings; start() then stores a balance and runs the first step,
 * and the test buys by name or by clicking the bound button. Further tests cover a store that
 * refuses a write, the developer keys and the trigger that opens the panel. Much of the state
 * checked is static, which is why it is reset around each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "../platform/TempDirectory.h"
#include "economy/CarBuyTrigger.h"
#include "economy/CarsPurchasing.h"
#include "economy/DataHandler.h"
#include "hub/GameControl.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Settings;

// Works through a connection of its own, so it can change the database file behind the back of
// Settings. A failed ASSERT returns from this helper, not from the test that called it.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A showroom of three cars priced 100, 200 and 300, a hub with its coin display, and the shared buy panel.
class ShowroomTest : public ::testing::Test {
protected:
    // The world member already exists when this body runs; the reset comes before any object or
    // component is created in it.
    ShowroomTest() {
        freshProcess();
        hub = world.createObject("Hub").addComponent<GameControl>();
        hub->Scoretext = world.createObject("Score").addComponent<engine::Text>();
        GameObject& showroomObject = world.createObject("Showroom");
        showroom = showroomObject.addComponent<CarsPurchasing>();
        panel = world.createObject("BuyPanel");
        for (const char* part : {"Name", "Picture", "Price"}) child(*panel, part);
        // Finds the "Picture" made by the loop above instead of adding a second one, while "Buy"
        // on the next line is created on first use.
        child(*panel, "Picture").addComponent<engine::Image>();
        button = child(*panel, "Buy").addComponent<engine::Button>();
        const char* names[] = {"Alpha", "Bravo", "Charlie"};
        for (int i = 0; i < 3; ++i) {
            car c;
            c.name = names[i];
            c.price = 100 * (i + 1);
            c.Pricetag = world.createObject(c.name + "Tag");
            c.DriveTrigger = world.createObject(c.name + "Handle");
            c.buyTrigger = world.createObject(c.name + "BuySpot");
            // Stores a copy, so later changes to a car have to go through showroom->cars.
            showroom->cars.push_back(c);
        }
        playerTrigger = world.createObject("PlayerTrigger");
        playerTrigger->setTag("PlayerTrigger");
        playerTrigger->addComponent<engine::BoxCollider>();
    }
    // The body of a destructor runs before the members are destroyed, so the statics are reset
    // while the world still exists.
    ~ShowroomTest() override { freshProcess(); }

    static void freshProcess() { engine::Registration::resetStatics(); }

    // Looks among the direct children for the name and creates the object if there is none, so
    // repeated calls with one name give the same object.
    GameObject& child(GameObject& parent, const std::string& name) {
        for (engine::Transform* t : parent.transform().children())
            if (t->gameObject().name() == name) return t->gameObject();
        GameObject& o = world.createObject(name);
        o.transform().setParent(&parent.transform());
        return o;
    }

    // The balance has to be stored before the first step, so that components starting in that step
    // already find it. The step takes no time.
    void start(int balance) {
        Settings::setInt(SettingsKeys::money, balance);
        world.step(0.f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.f / 60);
    }
    void buy(const std::string& name) { showroom->BuyCar(name, panel); }

    // Keeps the Info entries in order and drops the other levels, so a warning does not disturb
    // the comparison with an expected log.
    std::vector<std::string> infoLines() const {
        std::vector<std::string> lines;
        for (const auto& e : engine::Log::entries())
            if (e.level == engine::LogLevel::Info) lines.push_back(e.text);
        return lines;
    }
    // Judges by the three scene objects alone, unlike shownForSale, which also requires the
    // unlocked flag to be clear.
    bool shownAsBought(int i) const {
        const car& c = showroom->cars[i];
        return !c.Pricetag->activeSelf() && !c.buyTrigger->activeSelf() && c.DriveTrigger->activeSelf();
    }
    bool shownForSale(int i) const {
        const car& c = showroom->cars[i];
        return !c.unlocked && c.Pricetag->activeSelf() && c.buyTrigger->activeSelf() && !c.DriveTrigger->activeSelf();
    }

    // Declared before the handles, so it is destroyed after them.
    engine::World world;
    engine::Handle<GameControl> hub;
    engine::Handle<CarsPurchasing> showroom;
    engine::Handle<GameObject> panel;
    engine::Handle<engine::Button> button;
    engine::Handle<GameObject> playerTrigger;
};

// One purchase and its outcome. The log holds the complete list of Info lines in order, and
// remaining is expected alike in the wallet, the store and the coin display.
struct PurchaseCase {
    const char* what;
    int balance;
    const char* car;
    std::vector<std::string> log;
    int remaining;
    bool bought;
};

class PurchaseLog : public ShowroomTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The purchase goes through all the cars and does not stop at the match. With 450 coins, Alpha at
// 100 is affordable, Bravo at 200 is found and leaves 250, and Charlie at 300 is then measured
// against those 250 and reported as too expensive.
TEST_P(PurchaseLog, EachListedCarIsTestedAgainstTheBalanceLeft) {
    const PurchaseCase& p = GetParam();
    start(p.balance);
    // 5 is less than the cheapest price, so a purchase that used this value would fail in the
    // cases that expect one.
    Wallet::coins = 5;  // the purchase reads the stored balance
    // Drops what the start has logged, leaving the lines of the purchase alone to compare.
    engine::Log::clear();
    buy(p.car);
    EXPECT_EQ(infoLines(), p.log);
    EXPECT_EQ(Wallet::coins, p.remaining);
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), p.remaining);
    EXPECT_EQ(hub->Scoretext->text, std::to_string(p.remaining));
    EXPECT_EQ(Settings::getInt(p.car), p.bought ? 1 : 0);
    // The panel is open from the start and closes just when the car is bought.
    EXPECT_EQ(panel->activeSelf(), !p.bought);
    EXPECT_EQ(engine::Analytics::events().size(), p.bought ? 1u : 0u);
}

// ExactlyThePrice shows that a balance equal to the price is enough: 200 - 200 leaves 0. In
// TooFew, 150 covers Alpha but not the requested Bravo, so nothing is bought, and NoSuchCar passes
// three affordable cars without a match. The names become test names, which gtest allows to hold
// letters, digits and underscores, hence no spaces.
INSTANTIATE_TEST_SUITE_P(
    Showroom, PurchaseLog,
    ::testing::Values(
        PurchaseCase{"CoinsForAll",
                     1000,
                     "Bravo",
                     {"buy buton", "buy buton if", "buy buton if", "Found", "remaining balance 800", "buy buton if"},
                     800,
                     true},
        PurchaseCase{"TooFewLeftForTheThird",
                     450,
                     "Bravo",
                     {"buy buton", "buy buton if", "buy buton if", "Found", "remaining balance 250",
                      "you dont have enough money!"},
                     250,
                     true},
        PurchaseCase{"ExactlyThePrice",
                     200,
                     "Bravo",
                     {"buy buton", "buy buton if", "buy buton if", "Found", "remaining balance 0",
                      "you dont have enough money!"},
                     0,
                     true},
        PurchaseCase{"TooFew",
                     150,
                     "Bravo",
                     {"buy buton", "buy buton if", "you dont have enough money!", "you dont have enough money!"},
                     150,
                     false},
        PurchaseCase{
            "NoSuchCar", 1000, "Delta", {"buy buton", "buy buton if", "buy buton if", "buy buton if"}, 1000, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShowroomTest, StoredOwnershipAndUnlockedShowACarAsBought) {
    Settings::setInt("Alpha", 1);
    Settings::setInt("Bravo", 2);  // only 1 means bought
    // Charlie has no stored value here; the flag alone makes it show as bought.
    showroom->cars[2].unlocked = true;
    start(1000);
    EXPECT_TRUE(shownAsBought(0));
    EXPECT_TRUE(shownForSale(1));
    EXPECT_TRUE(shownAsBought(2));
}

// A purchase writes the balance and the ownership. When the second write fails, the first must be
// taken back too, and wallet, display, panel and analytics must look as if nobody had bought.
TEST_F(ShowroomTest, APurchaseTheStoreRefusesChangesNothing) {
    engine::testing::TempDirectory dir;
    // Opened before start(), so that the balance of 1000 goes into this file.
    ASSERT_TRUE(Settings::open(dir.path()));
    start(1000);
    Settings::setInt("Charlie", 0);
    // The disk refuses the ownership write after the balance was written.
    const auto file = dir.path() / Settings::fileName;
    // RAISE(ABORT) fails just the insert for the key 'Bravo'. SQLite undoes that statement alone,
    // so the balance written earlier is not reverted by the trigger itself.
    runSql(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Bravo' "
           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    // Gives the display a known text, so that the check after the failed purchase can tell whether
    // it was touched.
    hub->Scoretext->text = "1000";

    buy("Bravo");
    EXPECT_EQ(Wallet::coins, 1000);
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 1000);
    // There must be no entry at all, not even one holding 0.
    EXPECT_FALSE(Settings::hasKey("Bravo"));
    EXPECT_EQ(hub->Scoretext->text, "1000");
    EXPECT_TRUE(shownForSale(1));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(engine::Analytics::events().empty());

    buy("Charlie");  // a purchase the store takes still goes through
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 700);
    EXPECT_EQ(Settings::getInt("Charlie"), 1);
    // Closing and reopening makes the last checks read what reached the file: 1000 - 300 = 700,
    // and still nothing for Bravo.
    Settings::close();
    runSql(file, "DROP TRIGGER refuse");
    ASSERT_TRUE(Settings::open(dir.path()));
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 700);
    EXPECT_FALSE(Settings::hasKey("Bravo"));
    // Closes the store while its directory still exists, as dir is destroyed at the end of this
    // scope.
    Settings::close();
}

// The first key appends the cars missing from the save list in showroom order, so Bravo stays
// first and is not doubled; the second empties the list. Neither touches ownership or the balance,
// so Alpha remains for sale.
TEST_F(ShowroomTest, DeveloperKeysFillAndEmptyTheSaveListWithoutBuying) {
    DataHandler& save = world.createObject("Save").addComponent<DataHandler>();
    save.inGameData.unlockedVehicles = {"Bravo"};
    start(1000);
    engine::Input::setKey("Y", true);
    frames(1);
    engine::Input::setKey("Y", false);
    frames(1);
    EXPECT_EQ(DataHandler::Instance().inGameData.unlockedVehicles,
              (std::vector<std::string>{"Bravo", "Alpha", "Charlie"}));
    EXPECT_TRUE(shownForSale(0));

    engine::Input::setKey("Backspace", true);
    frames(1);
    EXPECT_TRUE(DataHandler::Instance().inGameData.unlockedVehicles.empty());
    EXPECT_TRUE(shownForSale(0));
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 1000);
}

TEST_F(ShowroomTest, TheBuyTriggerBindsTheButtonUntilThePlayerLeavesOrTheCarIsBought) {
    GameObject& spot = *showroom->cars[0].buyTrigger;
    CarBuyTrigger& offer = spot.addComponent<CarBuyTrigger>();
    offer.Carname = "Alpha";
    offer.carPrice = 100;
    offer.BuyPanel = panel;
    offer.Carnametxt = child(*panel, "Name").addComponent<engine::Text>();
    offer.price = child(*panel, "Price").addComponent<engine::Text>();
    offer.PriceTagOncar = showroom->cars[0].Pricetag->addComponent<engine::Text>();
    offer.carimage = "car_alpha";
    offer.buybutton = button;
    // Hidden first, so the panel can be open later just because the player entered.
    panel->setActive(false);
    start(1000);
    // The tag on the car carries the currency sign, while the price in the panel below is the bare
    // number.
    EXPECT_EQ(offer.PriceTagOncar->text, "100$");

    engine::Collider& walker = *playerTrigger->getComponent<engine::BoxCollider>();
    offer.onTriggerEnter(walker);
    offer.onTriggerEnter(walker);  // bound once only
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(offer.Carnametxt->text, "Alpha");
    EXPECT_EQ(offer.price->text, "100");
    EXPECT_EQ(child(*panel, "Picture").getComponent<engine::Image>()->sprite, "car_alpha");
    offer.onTriggerExit(walker);
    EXPECT_FALSE(panel->activeSelf());
    // Leaving must have removed the binding made by the two enters; a leftover one would show here
    // as a charge of 100.
    button->click();
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 1000);

    // Entering again binds the button anew, and one click takes the price once: 1000 - 100 = 900.
    offer.onTriggerEnter(walker);
    button->click();
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 900);
    EXPECT_FALSE(offer.trigger);
    // The purchase closed the panel; showing it again makes sure a hidden panel is not the reason
    // why the next click charges nothing.
    panel->setActive(true);
    button->click();  // the bought car is not charged again
    EXPECT_EQ(Settings::getInt(SettingsKeys::money), 900);
}

}  // namespace
