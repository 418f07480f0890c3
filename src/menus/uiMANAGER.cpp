/*
 * Runs the main menu: it shows the coin balance, controls the music, opens web pages and starts or
 * quits the game. On start it restores normal game time, settles the balance between the store and
 * Wallet::coins, decides on the daily-reward panel and then sets up the sound. Button operations
 * act on the linked controls, and showSoundState is the shared step that brings picture and music
 * in line with one on/off value.
 */
#include "menus/uiMANAGER.h"

#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/storage/AppServices.h"
#include "platform/storage/Settings.h"

namespace {
// The same build index is set in loadingscreen.cpp and must stay equal to it.
constexpr int playScene = 2;
constexpr float playDelay = 2;
const char* const defaultMoreGames = "https://citygame.example/developer/more-games";
const char* const defaultStorePage = "https://citygame.example/store/apps/details?id=";
}  // namespace

engine::Handle<uiMANAGER> uiMANAGER::instance;
std::string uiMANAGER::MoregamesLink = defaultMoreGames;
std::string uiMANAGER::StorePagePrefix = defaultStorePage;

void uiMANAGER::start() {
    if (!instance) instance = this;
    // Going home from a paused game keeps game time frozen; the menu's play delay needs it running.
    GameKit::setTimeScale(GameKit::normalTime);
    score = Wallet::coins;
    const int stored = engine::Settings::getInt(SettingsKeys::money, 0);
    // Zero counts as no stored balance. A stored 300 is shown as it is; with 0 stored and 120 in
    // the wallet, 120 is shown and written to the store.
    if (stored != 0) {
        if (Scoretext) Scoretext->setText(std::to_string(stored));
    } else {
        if (Scoretext) Scoretext->setText(std::to_string(score));
        engine::Settings::setInt(SettingsKeys::money, score);
    }
    // Prizes and rewards paid while the menu is open show here too.
    GameKit::addBalanceLabel(Scoretext);
    // Whether the key exists decides, not its value, so the 0 written by onQuit still counts as
    // present. ActiveDailyReward can open the panel at any time.
    if (!engine::Settings::hasKey(SettingsKeys::seasion)) {
        engine::Settings::setInt(SettingsKeys::seasion, 1);
        if (DailyRewards) DailyRewards->setActive(true);
    } else if (DailyRewards) {
        DailyRewards->setActive(false);
    }
    engine::Analytics::designEvent("Loaded Menu Scene");
    InItSound();
}

void uiMANAGER::onQuit() { engine::Settings::setInt(SettingsKeys::seasion, 0); }

void uiMANAGER::ActiveDailyReward() {
    if (DailyRewards) DailyRewards->setActive(true);
}

void uiMANAGER::showSoundState(bool on) {
    if (SoundToggleButton) {
        engine::Transform& toggle = SoundToggleButton->transform();
        // The child count is checked first because the state picture sits on the first child, and
        // a toggle without children has none to change.
        if (toggle.childCount() > 0)
            if (auto* picture = toggle.child(0).gameObject().getComponent<engine::Image>())
                picture->sprite = on ? SoundOn : Soundof;
    }
    // Muting is separate from volume, so the slider's level is kept while the music is off.
    if (bgSource) bgSource->mute = !on;
}

void uiMANAGER::SoundToggle() {
    // A missing toggle counts as off: the music is muted and 0 is stored.
    const bool on = SoundToggleButton && SoundToggleButton->isOn;
    showSoundState(on);
    engine::Settings::setInt(SettingsKeys::sound, on ? 1 : 0);
}

void uiMANAGER::Volume() {
    if (bgSource && volumeSlider) bgSource->volume = volumeSlider->value;
}

void uiMANAGER::InItSound() {
    SoundToggle();
    showSoundState(engine::Settings::getInt(SettingsKeys::sound, 0) != 0);
    // The slider takes its position from the music source, so the volume set in the scene is the
    // starting point.
    if (volumeSlider && bgSource) volumeSlider->setValue(bgSource->volume);
}

void uiMANAGER::MoreGames() {
    engine::App::openURL(MoregamesLink);
    engine::Analytics::designEvent("MoreGames ads pressed");
}

void uiMANAGER::RateUs() {
    // The package identifier is joined on with nothing between, so the prefix must end exactly
    // where the identifier begins.
    engine::App::openURL(StorePagePrefix + engine::App::packageIdentifier());
    engine::Analytics::designEvent("RateUs ads pressed");
}

void uiMANAGER::playGame() {
    // The delay runs on game time, so it would not end while the time scale is zero.
    invoke(
        "loadScene", [this] { loadScene(); }, playDelay);
}

void uiMANAGER::loadScene() { world().loadScene(playScene); }

void uiMANAGER::QuitGame() { engine::App::quit(); }

DESCRIBE_COMPONENT(uiMANAGER) {
    engine::describe<uiMANAGER>("uiMANAGER")
        .STATIC_FIELD(uiMANAGER, MoregamesLink)
        .STATIC_FIELD(uiMANAGER, StorePagePrefix)
        .FIELD(uiMANAGER, Scoretext)
        .FIELD(uiMANAGER, PlayerDp)
        .FIELD(uiMANAGER, volumeSlider)
        .FIELD(uiMANAGER, SoundToggleButton)
        .FIELD(uiMANAGER, bgSource)
        .FIELD(uiMANAGER, SoundOn)
        .FIELD(uiMANAGER, Soundof)
        .FIELD(uiMANAGER, DailyRewards)
        .FIELD(uiMANAGER, CollectFreeCoins)
        .OP(uiMANAGER, ActiveDailyReward)
        .OP(uiMANAGER, SoundToggle)
        .OP(uiMANAGER, Volume)
        .OP(uiMANAGER, InItSound)
        .OP(uiMANAGER, MoreGames)
        .OP(uiMANAGER, RateUs)
        .OP(uiMANAGER, playGame)
        .OP(uiMANAGER, loadScene)
        .OP(uiMANAGER, QuitGame);
}

// The two addresses are changeable static fields, so they go back to their defaults together with
// the instance.
RESET_STATICS(uiMANAGER) {
    uiMANAGER::instance.reset();
    uiMANAGER::MoregamesLink = defaultMoreGames;
    uiMANAGER::StorePagePrefix = defaultStorePage;
}
