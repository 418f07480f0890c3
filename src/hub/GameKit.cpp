/*
 * Keeps the coin balance, its stored copy and the labels in step, and passes sound, vehicle and
 * mission HUD requests on to hooks. A change to the balance in memory takes its clamped sum from
 * addCoins, books what was really applied in the ledger, writes the setting and redraws the
 * labels. Each hook is tested before it is called, so a request without a provider does nothing or
 * answers false, null or an empty value.
 */
#include "hub/GameKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "hub/GameControl.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/ui/Text.h"

// Constant initialization puts the null hooks in place before any dynamic initializer runs, so
// start-up code in another source file can fill them without being overwritten later.
constinit GameKit::Hooks GameKit::hooks{};

namespace {
// Labels that show the balance besides the play HUD's; those destroyed with their scene drop out.
std::vector<engine::Handle<engine::Text>> balanceLabels;
GameKit::Ledger books;

void storeAndShow() {
    engine::Settings::setInt(SettingsKeys::money, Wallet::coins);
    GameKit::showBalance();
}
}  // namespace

std::int32_t GameKit::addCoins(std::int32_t balance, std::int64_t amount) {
    using limits = std::numeric_limits<std::int32_t>;
    // Narrowing amount first keeps the 64-bit sum on the next line from overflowing, even for an
    // amount near the 64-bit limits.
    amount = std::clamp<std::int64_t>(amount, 2 * std::int64_t(limits::min()), 2 * std::int64_t(limits::max()));
    // The sum is formed in 64 bits and then cut to the 32-bit range: 2147483600 + 100 gives
    // 2147483647.
    return std::int32_t(std::clamp<std::int64_t>(balance + amount, limits::min(), limits::max()));
}

void GameKit::earnCoins(std::int32_t amount) {
    const std::int32_t before = Wallet::coins;
    Wallet::coins = addCoins(Wallet::coins, amount);
    // Books the difference instead of amount, because the clamp may have swallowed part of it:
    // earning 100 at 2147483600 books 47.
    books.earned += std::int64_t(Wallet::coins) - before;
    storeAndShow();
}

bool GameKit::spendCoins(std::int32_t price) {
    // A price equal to the balance is accepted and leaves 0.
    if (Wallet::coins < price) return false;
    const std::int32_t before = Wallet::coins;
    // The price is widened before the minus sign, since negating the lowest 32-bit value would
    // overflow.
    Wallet::coins = addCoins(Wallet::coins, -std::int64_t(price));
    books.spent += before - std::int64_t(Wallet::coins);
    storeAndShow();
    return true;
}

GameKit::Purchase GameKit::buy(std::int32_t price, const std::function<void()>& storeOwnership) {
    if (Wallet::coins < price) return Purchase::TooFewCoins;
    const std::int32_t before = Wallet::coins;
    // The new balance is written together with the ownership settings, so a stored purchase can't
    // have one without the other.
    const bool stored = engine::Settings::transaction([&] {
        Wallet::coins = addCoins(Wallet::coins, -std::int64_t(price));
        engine::Settings::setInt(SettingsKeys::money, Wallet::coins);
        storeOwnership();
    });
    // The transaction covers the settings only. Wallet::coins was already lowered inside the
    // callback, so a refused transaction has to put it back by hand, and the ledger counts only a
    // stored purchase.
    if (stored) books.spent += before - std::int64_t(Wallet::coins);
    else Wallet::coins = before;
    showBalance();
    return stored ? Purchase::Bought : Purchase::NotStored;
}

std::int32_t GameKit::payIntoStoredCoins(std::int32_t amount) {
    // Starts from the setting, with 0 when the key is missing, so the result may differ from
    // Wallet::coins.
    const std::int32_t before = engine::Settings::getInt(SettingsKeys::money, 0);
    const std::int32_t stored = addCoins(before, amount);
    engine::Settings::setInt(SettingsKeys::money, stored);
    books.paidIn += std::int64_t(stored) - before;
    showBalance(stored);
    return stored;
}

void GameKit::addBalanceLabel(const engine::Handle<engine::Text>& label) {
    // Empty handles and labels already listed are ignored, so a menu can register its label again
    // each time it opens.
    if (label && std::find(balanceLabels.begin(), balanceLabels.end(), label) == balanceLabels.end())
        balanceLabels.push_back(label);
}

void GameKit::showBalance(std::int32_t balance) {
    const std::string shown = std::to_string(balance);
    if (GameControl* hub = GameControl::manager.get()) engine::setLabel(hub->Scoretext, shown);
    // Dead handles must go before the loop, which calls through each label without a check of its
    // own.
    std::erase_if(balanceLabels, [](const engine::Handle<engine::Text>& label) { return !label; });
    for (const engine::Handle<engine::Text>& label : balanceLabels) label->setText(shown);
}

void GameKit::showBalance() { showBalance(Wallet::coins); }

void GameKit::showScore(std::int64_t value) {
    // This is the same label showBalance writes, so the score stays only until the next balance
    // refresh.
    if (GameControl* hub = GameControl::manager.get()) engine::setLabel(hub->Scoretext, std::to_string(value));
}

void GameKit::showProgress(const std::string& prefix, long long done, long long total) {
    showProgressText(prefix + std::to_string(done) + "/" + std::to_string(total));
}

void GameKit::showProgressText(const std::string& text) {
    if (engine::Text* label = hooks.progressLabel ? hooks.progressLabel() : nullptr) label->setText(text);
}

void GameKit::showDistanceText(const std::string& text) {
    // The label object and its text come from separate hooks, and either one may be missing
    // without stopping the other.
    if (engine::GameObject* shown = hooks.distanceLabel ? hooks.distanceLabel() : nullptr) shown->setActive(true);
    if (engine::Text* label = hooks.distanceText ? hooks.distanceText() : nullptr) label->setText(text);
}

std::string GameKit::twoDigits(float wholeNumber) {
    // Rounds to the nearest whole number, halves away from zero: 4.5 becomes 5 and reads "05".
    const long n = std::lround(wholeNumber);
    // The sign is taken off so that the zeros are counted and inserted on the digits alone; it
    // returns in front at the end.
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

void GameKit::playSound(SoundType kind) {
    if (hooks.playSound) hooks.playSound(kind);
}

void GameKit::setEffectsVolume(float volume) {
    if (hooks.setEffectsVolume) hooks.setEffectsVolume(volume);
}

void GameKit::playEffectClip(const engine::AudioClip& clip) {
    if (hooks.playEffectClip) hooks.playEffectClip(clip);
}

bool GameKit::playerInVehicle() { return hooks.playerInVehicle && hooks.playerInVehicle(); }

GameKit::Character GameKit::playerCharacter() { return hooks.playerCharacter ? hooks.playerCharacter() : Character{}; }

void GameKit::setCharacterControls(bool active) {
    if (hooks.setCharacterControls) hooks.setCharacterControls(active);
}

void GameKit::showCarArrow(engine::GameObject* target, bool flag) {
    if (hooks.showCarArrow) hooks.showCarArrow(target, flag);
}

engine::GameObject* GameKit::notePopup() { return hooks.notePopup ? hooks.notePopup() : nullptr; }

bool GameKit::playerOnBike() { return hooks.playerOnBike && hooks.playerOnBike(); }

bool GameKit::isPlayerCar(const engine::GameObject& body) {
    if (body.compareTag("Vehicle")) return true;
    // The driver lookup is needed only for "otherVehicle"; other tags are settled without it.
    if (!body.compareTag("otherVehicle")) return false;
    const engine::TrafficDriver* driver = engine::TrafficDriver::find(body);
    return driver && driver->status == engine::TrafficStatus::Player;
}

bool GameKit::isCarOrOnFoot(const engine::GameObject& body) {
    return body.compareTag("PlayerTrigger") || isPlayerCar(body);
}

void GameKit::setTimeScale(float scale) {
    if (engine::World::exists()) engine::World::current().setTimeScale(scale);
}

const GameKit::Ledger& GameKit::ledger() { return books; }

// Drops the labels and ledger of the previous run. The hooks are not touched here.
RESET_STATICS(GameKit) {
    balanceLabels.clear();
    books = {};
}
