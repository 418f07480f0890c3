/*
 * Runs the soak checks against a tiny world and makes one change at a time to the coins, the owned
 * cars, the log or the save file. CheckedSession brings the world to a state that passes; a test
 * then acts, steps a frame so the checks can look, and reads failure(). Settings, Wallet and
 * GameKit are used through static calls shared by the whole process, so sessions must follow one
 * another and not overlap.
 */
#include "app/SoakChecks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "../platform/TempDirectory.h"
#include "app/RunEnvironment.h"
#include "economy/CarsPurchasing.h"
#include "economy/DataHandler.h"
#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"

namespace citygame {
namespace {

// A session of the checks over a world with a save-file handler and a showroom of one car, the Taxi at 100,
// with 1000 coins stored and the save file written.
struct CheckedSession {
    CheckedSession() {
        std::string error;
        EXPECT_TRUE(environment.begin(dir.path(), 0, error)) << error;
        auto& handler = world.createObject("SaveData").addComponent<DataHandler>();
        handler.fileName = "save.dat";
        world.createObject("Showroom").addComponent<CarsPurchasing>().cars = {car{"Taxi", {}, {}, {}, {}, 100}};
        // The stored balance and the one in Wallet are set to the same 1000 before beginSession,
        // so the checks start from matching figures.
        engine::Settings::setInt(SettingsKeys::money, 1000);
        Wallet::coins = 1000;
        checks.beginSession(world);
        world.step(1.f / 60);
        world.sendFocusChanged(false);
        world.step(1.f / 60);
        // The starting state must pass by itself, or a later failure could not be put down to the
        // change under test.
        EXPECT_FALSE(checks.failed()) << checks.failure();
    }
    // The destructor body runs before any member is destroyed, so endSession still finds the world
    // alive.
    ~CheckedSession() { checks.endSession(); }
    void frame() { world.step(1.f / 60); }

    // Declared first and so destroyed last: the environment and the checks are given this path.
    engine::testing::TempDirectory dir;
    RunEnvironment environment;
    engine::World world;
    SoakChecks checks{dir.path()};
};

TEST(SoakChecks, TheBalanceMovesOnlyByWhatWasEarnedPaidInAndSpent) {
    struct Case {
        const char* what;
        std::function<void(CheckedSession&)> act;
        const char* failure;  // empty: it holds
    };
    const std::vector<Case> cases = {
        {"a reward", [](CheckedSession&) { GameKit::earnCoins(250); }, ""},
        {"a purchase that stores the car and the balance",
         [](CheckedSession&) { GameKit::buy(100, [] { engine::Settings::setInt("Taxi", 1); }); }, ""},
        {"a purchase in the frame that leaves the city",
         [](CheckedSession& session) {
             // The price matches the Taxi in the showroom, so 100 spent covers cars worth 100. The
             // showroom is then destroyed before the next step, and the purchase must still add up
             // without it.
             GameKit::buy(100, [] { engine::Settings::setInt("Taxi", 1); });
             session.world.destroyImmediate(CarsPurchasing::instance->gameObject());
         },
         ""},
        {"a suit bought", [](CheckedSession&) { GameKit::buy(40, [] { engine::Settings::setInt("Tuxedo", 1); }); }, ""},
        {"a prize paid into the store", [](CheckedSession&) { GameKit::payIntoStoredCoins(40); }, ""},
        {"coins from nowhere", [](CheckedSession&) { engine::Settings::setInt(SettingsKeys::money, 5000); },
         "the stored balance went from 1000 to 5000, but 0 was earned, 0 paid in and 0 spent"},
        {"a car taken without paying", [](CheckedSession&) { engine::Settings::setInt("Taxi", 1); },
         "cars worth 100 became owned, but 0 was spent"},
        {"a negative balance", [](CheckedSession&) { engine::Settings::setInt(SettingsKeys::money, -5); },
         "the stored balance is -5"},
        {"an error in the log", [](CheckedSession&) { engine::Log::error("boom"); }, "the game logged an error: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckedSession session;
        c.act(session);
        session.frame();
        // An empty string starts with its terminating zero, so this is false for the cases that
        // must hold.
        if (*c.failure) {
            EXPECT_NE(session.checks.failure().find(c.failure), std::string::npos) << session.checks.failure();
        } else {
            EXPECT_FALSE(session.checks.failed()) << session.checks.failure();
        }
    }
}

TEST(SoakChecks, ASaveFileThatDoesNotDecodeAndAnOwnedCarThatGoesFail) {
    {
        // The inner block ends this session before the next one begins.
        CheckedSession session;
        // The temporary stream closes at the end of the statement, so the bad bytes are on disk
        // before the frame runs.
        std::ofstream(session.dir.path() / "save.dat", std::ios::binary) << "not a save file";
        session.frame();
        EXPECT_NE(session.checks.failure().find("save.dat': at byte"), std::string::npos) << session.checks.failure();
    }
    CheckedSession session;
    GameKit::buy(100, [] { engine::Settings::setInt("Taxi", 1); });
    session.frame();
    session.checks.checkStoredFiles("at a restart");
    EXPECT_FALSE(session.checks.failed()) << session.checks.failure();
    // No frame is stepped after this, so checkStoredFiles itself has to notice that the Taxi is
    // gone.
    engine::Settings::setInt("Taxi", 0);
    session.checks.checkStoredFiles("at the next restart");
    EXPECT_EQ(session.checks.failure(), "at the next restart: Taxi was owned and is no longer");
}

}  // namespace
}  // namespace citygame
