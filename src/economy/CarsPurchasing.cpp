/*
 * Keeps the showroom's cars in step with what the player has bought. On start each car is shown as
 * for sale or as drivable, and BuyCar, reached through the shared instance, pays, stores the
 * purchase and switches that car over at once.
 */
#include "economy/CarsPurchasing.h"

#include <algorithm>

#include "economy/DataHandler.h"
#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

engine::Handle<CarsPurchasing> CarsPurchasing::instance;

namespace {
constexpr float kPurchaseVolume = 0.175f;
}

void CarsPurchasing::awake() {
    // The first showroom to wake keeps the role; later ones leave it alone.
    if (!instance) instance = this;
}

void CarsPurchasing::start() { InItCars(); }

void CarsPurchasing::update() {
    if (engine::Input::getKeyDown("Backspace")) {
        DataHandler::Instance().inGameData.unlockedVehicles.clear();
        InItCars();
    }
    if (engine::Input::getKeyDown("Y")) unlockCars();
}

// The car's name is itself the settings key, so names must be unique, and renaming a car loses its
// stored purchase.
bool CarsPurchasing::storedAsBought(const std::string& name) { return engine::Settings::getInt(name) == 1; }

void CarsPurchasing::InItCars() {
    // Either the stored mark or the flag on the car is enough.
    for (car& c : cars) showAsBought(c, storedAsBought(c.name) || c.unlocked);
}

void CarsPurchasing::unlockCars() {
    std::vector<std::string>& vehicles = DataHandler::Instance().inGameData.unlockedVehicles;
    for (const car& c : cars)
        if (std::find(vehicles.begin(), vehicles.end(), c.name) == vehicles.end()) vehicles.push_back(c.name);
    InItCars();
}

// A car offers either its price tag and buy trigger or its drive trigger, never both.
void CarsPurchasing::showAsBought(const car& c, bool bought) {
    engine::setShown(c.Pricetag, !bought);
    engine::setShown(c.buyTrigger, !bought);
    engine::setShown(c.DriveTrigger, bought);
}

void CarsPurchasing::BuyCar(std::string _name, engine::Handle<engine::GameObject> g) {
    engine::Log::info("buy buton");
    // Takes the balance from the settings, so the price check below does not rely on an older
    // value in memory.
    Wallet::coins = engine::Settings::getInt(SettingsKeys::money);
    for (car& c : cars) {
        if (Wallet::coins < c.price) {
            engine::Log::info("you dont have enough money!");
            continue;
        }
        engine::Log::info("buy buton if");
        if (c.name != _name) continue;
        engine::Log::info("Found");
        // The callback stores the mark that storedAsBought reads on the next start.
        const auto bought = GameKit::buy(c.price, [&] { engine::Settings::setInt(c.name, 1); });
        if (bought != GameKit::Purchase::Bought) {
            engine::Log::error("The purchase of " + c.name + " could not be stored; nothing was bought");
            // The panel stays open and the car stays for sale.
            continue;
        }
        engine::Analytics::progressionComplete(c.name + " Car Bought ");
        engine::setShown(g, false);
        GameKit::setEffectsVolume(kPurchaseVolume);
        GameKit::playSound(SoundType::events);
        // Set in memory as well, so a later InItCars still shows the car as bought.
        c.unlocked = true;
        showAsBought(c, true);
        engine::Log::info("remaining balance " + std::to_string(Wallet::coins));
    }
}

DESCRIBE_COMPONENT(CarsPurchasing) {
    engine::describe<car>("car")
        .FIELD(car, name)
        .FIELD(car, carObj)
        .FIELD(car, Pricetag)
        .FIELD(car, DriveTrigger)
        .FIELD(car, buyTrigger)
        .FIELD(car, price)
        .FIELD(car, unlocked);
    engine::describe<CarsPurchasing>("CarsPurchasing")
        .FIELD(CarsPurchasing, cars)
        .OP(CarsPurchasing, BuyCar)
        .OP(CarsPurchasing, InItCars)
        .OP(CarsPurchasing, unlockCars);
}

// Clears the static handle so that the next showroom to wake can claim it.
RESET_STATICS(CarsPurchasing) { CarsPurchasing::instance.reset(); }
