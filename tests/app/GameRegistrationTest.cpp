#include <gtest/gtest.h>

#include <vector>

#include "app/GameRegistration.h"
#include "helicopter/HeliMissionLink.h"
#include "hub/GameKit.h"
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

namespace {
// Which of the hooks into the folders above (the kit's, the helicopters') are set, one flag per hook.
std::vector<bool> hooksSet() {
    const GameKit::Hooks& h = GameKit::hooks;
    const HeliMissionLink& helicopters = HeliMissionLink::hooks;
    return {h.playSound != nullptr,
            h.setEffectsVolume != nullptr,
            h.playerInVehicle != nullptr,
            h.progressLabel != nullptr,
            h.distanceLabel != nullptr,
            h.distanceText != nullptr,
            h.setHelicopterVertical != nullptr,
            h.playerOnBike != nullptr,
            h.playerCharacter != nullptr,
            h.setCharacterControls != nullptr,
            h.showCarArrow != nullptr,
            h.notePopup != nullptr,
            h.playEffectClip != nullptr,
            helicopters.killCounter != nullptr,
            helicopters.enemies != nullptr,
            helicopters.forEachCurrentRecord != nullptr,
            helicopters.healthBar != nullptr,
            helicopters.failedText != nullptr,
            helicopters.fireButton != nullptr};
}
}  // namespace

// The folders' module calls set the kit's hooks (no static initialiser does), and every fresh start sets them
// again: a test that takes one away finds it back after the next reset.
TEST(FreshStart, TheModuleCallsAndEveryFreshStartSetTheKitsHooks) {
    const std::vector<bool> all(hooksSet().size(), true);
    GameKit::hooks = {};
    HeliMissionLink::hooks = {};
    registerGameComponents();
    EXPECT_EQ(hooksSet(), all);

    GameKit::hooks = {};
    HeliMissionLink::hooks = {};
    engine::Registration::resetStatics();
    EXPECT_EQ(hooksSet(), all);
    EXPECT_FALSE(GameKit::playerInVehicle());  // no boarding logic in a fresh process: the player is on foot
}
