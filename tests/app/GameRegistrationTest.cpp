#include <gtest/gtest.h>

#include "app/GameRegistration.h"
#include "hub/Wallet.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/storage/Settings.h"

// Each game folder's module lists its components; one missing from its list would be unknown to scene files.
TEST(Registration, EveryFolderRegistersItsComponents) {
    registerGameComponents();
    for (const char* type : {"DataHandler", "HeliComponents", "GameControl", "SoundManger", "MissionsManager",
                             "Checkpoint", "DriveVehicle", "Rigidbody", "TrafficDriver", "OnFootCharacter"})
        EXPECT_NE(engine::ComponentRegistry::find(type), nullptr) << type;
}

namespace {
// Leaves a mark in the engine's records and the game's statics that a fresh process would not have.
void markEverything() {
    engine::Log::info("left over");
    engine::Settings::setInt("left over", 1);
    engine::Input::setKey("Space", true);
    engine::Input::setAxis("Horizontal", 1);
    engine::Random::seed(42);
    Wallet::coins = 7;
}
}  // namespace

// The one fresh start returns the engine's records and the game's statics to their process-start values;
// a relaunch of the game within a run resets the game's statics and the input but keeps the run's records.
TEST(FreshStart, ResetsEveryStaticAndARelaunchKeepsTheRunsRecords) {
    engine::Random::seed(0);
    const std::uint64_t firstDraw = engine::Random::next();

    markEverything();
    engine::Registration::resetStatics();
    EXPECT_TRUE(engine::Log::entries().empty());
    EXPECT_FALSE(engine::Settings::hasKey("left over"));
    EXPECT_FALSE(engine::Input::getKey("Space"));
    EXPECT_EQ(engine::Input::getAxis("Horizontal"), 0.f);
    EXPECT_EQ(engine::Random::next(), firstDraw);
    EXPECT_EQ(Wallet::coins, Wallet::startingCoins);

    markEverything();
    engine::Registration::resetForRelaunch();
    EXPECT_FALSE(engine::Log::entries().empty());
    EXPECT_TRUE(engine::Settings::hasKey("left over"));
    EXPECT_FALSE(engine::Input::getKey("Space"));
    EXPECT_EQ(Wallet::coins, Wallet::startingCoins);
    engine::Registration::resetStatics();
}
