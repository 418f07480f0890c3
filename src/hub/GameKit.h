#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "hub/SoundType.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
struct AudioClip;
class GameObject;
class NavMeshAgent;
class Text;
}  // namespace engine

// The services every subsystem shares, each written once: coins earned and spent, the HUD's score and
// progress labels, sound effects by kind, the player's vehicle and the game-time scale. The kit sits below
// the subsystem folders; what it needs from a folder above it comes through `hooks`, which that folder fills.
class GameKit {
public:
    GameKit() = delete;

    // --- Coins. The balance is Wallet::coins. Every change is stored as "money" at once and shown in every
    // balance label. Sums stop at the limits of a 32-bit balance instead of wrapping round.

    // Adds amount to the balance (a mission's reward, a pickup).
    static void earnCoins(std::int32_t amount);
    // Takes price off the balance, or refuses when the balance is below the price: then nothing changes and
    // false is returned (the caller writes its own refusal line to the log).
    static bool spendCoins(std::int32_t price);
    enum class Purchase { Bought, TooFewCoins, NotStored };
    // A purchase in a shop: takes price off the balance and runs storeOwnership (the settings writes that
    // say what was bought) in one settings transaction. When the balance is below the price nothing is
    // done; when the store refuses any of the writes, none is kept and the balance is as it was.
    static Purchase buy(std::int32_t price, const std::function<void()>& storeOwnership);
    // Pays into the stored balance "money" only, as the menu does (a watched video, a daily prize);
    // Wallet::coins is left alone. The new stored balance is shown in every balance label and returned.
    static std::int32_t payIntoStoredCoins(std::int32_t amount);
    // Adds a label that shows the balance from now on, for as long as it exists (a menu's or a shop's coin
    // label). The play HUD's score label always shows it.
    static void addBalanceLabel(const engine::Handle<engine::Text>& label);
    // Writes balance into the play HUD's score label and every balance label.
    static void showBalance(std::int32_t balance);
    static void showBalance();  // shows Wallet::coins
    // What the coin calls above moved, as applied (after the limits of the balance), since the statics
    // were last reset: the books a long play-through checks the stored balance against.
    struct Ledger {
        std::int64_t earned = 0, spent = 0, paidIn = 0;
    };
    static const Ledger& ledger();
    // balance + amount, held within the limits of the balance.
    static std::int32_t addCoins(std::int32_t balance, std::int64_t amount);

    // --- HUD labels.

    // The play HUD's score label (GameControl::manager's Scoretext) shows value as a plain decimal number.
    static void showScore(std::int64_t value);
    // The mission HUD's progress label shows "<prefix><done>/<total>".
    static void showProgress(const std::string& prefix, long long done, long long total);
    static void showProgressText(const std::string& text);
    // The mission HUD's distance label is shown and reads text.
    static void showDistanceText(const std::string& text);
    // A clock's field with two digits at least, a minus sign before them when negative: 5 -> "05",
    // -1 -> "-01", 100 -> "100".
    static std::string twoDigits(float wholeNumber);

    // --- Sounds: plays every clip of that kind of the play scene's sound manager; nothing without one.
    static void playSound(SoundType kind);
    // The volume of every effect from now on; the music and the radio keep theirs.
    static void setEffectsVolume(float volume);
    // Plays one clip as an overlapping one-shot on the sound manager's effects source (a passenger's greeting).
    static void playEffectClip(const engine::AudioClip& clip);

    // --- The player's vehicle.

    // True while the player sits in a car or the helicopter; a scene without the boarding logic has the
    // player on foot.
    static bool playerInVehicle();
    // True while the player sits on a bike and rides it (from the end of getting on to the start of getting off).
    // A rider is not in a vehicle for the missions: playerInVehicle() stays false.
    static bool playerOnBike();
    // The player's car: a body tagged "Vehicle", or tagged "otherVehicle" with a traffic driver on itself or
    // a parent whose status is player; a traffic car without a driver never counts.
    static bool isPlayerCar(const engine::GameObject& body);
    // The player's car or the on-foot character's trigger volume (tagged "PlayerTrigger").
    static bool isCarOrOnFoot(const engine::GameObject& body);

    // --- The player's character, for the world pieces that take it over for a short scene (a hand-over).
    struct Character {
        engine::GameObject* object = nullptr;
        engine::NavMeshAgent* agent = nullptr;    // walks it where the scene wants it
        engine::Animator* animator = nullptr;     // its animation controller
        engine::GameObject* briefcase = nullptr;  // the case in its hand, hidden until it holds one
    };
    // All empty in a scene without the boarding logic.
    static Character playerCharacter();
    // The character's on-foot controls, collision shape and body on (true) or off, as boarding switches them.
    static void setCharacterControls(bool active);
    // Points the arrow of the player's car at target (flag true) or hides it; on foot it waits for the car.
    static void showCarArrow(engine::GameObject* target, bool flag);
    // The mission HUD's note (a popup with a text label among its children), or nothing.
    static engine::GameObject* notePopup();

    // --- Game time: 0 while the pause menu is open, 0.2 in a pickup's slow motion, 1 otherwise.
    static constexpr float pausedTime = 0;
    static constexpr float slowMotion = 0.2f;
    static constexpr float normalTime = 1;
    static void setTimeScale(float scale);

    // What the kit reaches in the folders above it. Each is set by the module registration of the folder that
    // owns the service (an INSTALL_STATICS block next to the singleton it reads) and set again by every fresh
    // start; an unset hook does nothing and answers no.
    struct Hooks {
        void (*playSound)(SoundType kind) = nullptr;           // menus: SoundManger
        void (*setEffectsVolume)(float volume) = nullptr;      // menus: SoundManger
        bool (*playerInVehicle)() = nullptr;                   // vehicles: DriveVehicle
        bool (*playerOnBike)() = nullptr;                      // vehicles: DriveVehicle
        engine::Text* (*progressLabel)() = nullptr;            // missions: MissionsUI
        engine::GameObject* (*distanceLabel)() = nullptr;      // missions: MissionsUI's distance label object
        engine::Text* (*distanceText)() = nullptr;             // missions: ... and its text
        void (*setHelicopterVertical)(int command) = nullptr;  // helicopter: the flown HeliController1
        Character (*playerCharacter)() = nullptr;              // vehicles: DriveVehicle
        void (*setCharacterControls)(bool active) = nullptr;   // vehicles: DriveVehicle
        void (*showCarArrow)(engine::GameObject* target, bool flag) = nullptr;  // vehicles: DriveVehicle
        engine::GameObject* (*notePopup)() = nullptr;                           // missions: MissionsUI
        void (*playEffectClip)(const engine::AudioClip& clip) = nullptr;        // menus: SoundManger
    };
    static Hooks hooks;
};
