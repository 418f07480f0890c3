#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// One car of the showroom, as the scene lists it.
struct car {
    std::string name;  // also the settings key that holds 1 once the car is bought
    engine::Handle<engine::GameObject> carObj;
    engine::Handle<engine::GameObject> Pricetag;      // shown while the car is for sale
    engine::Handle<engine::GameObject> DriveTrigger;  // lets the player board the car; shown once it is bought
    engine::Handle<engine::GameObject> buyTrigger;    // offers the car on the buy panel; shown while for sale
    int price = 0;
    bool unlocked = false;  // bought in this run, or set in the scene to count as bought
};

// The showroom: which of its cars are bought, and buying one. Ownership is kept in the settings store under
// each car's name. Backspace and Y are developer keys that empty and fill the save file's vehicle list.
class CarsPurchasing : public engine::Component {
public:
    static engine::Handle<CarsPurchasing> instance;

    std::vector<car> cars;

    void awake();
    void start();
    void update();

    // Bound to the buy panel's button by the car's buy trigger. Every listed car is tested against the
    // balance in order, so the log has one line per car; the one named is bought when the balance covers
    // its price. The balance and the ownership are stored together or not at all.
    void BuyCar(std::string _name, engine::Handle<engine::GameObject> g);
    // Shows each car as bought or for sale, from the settings store and `unlocked`.
    void InItCars();
    // Adds every car's name to the save file's vehicle list, once each.
    void unlockCars();

    static bool storedAsBought(const std::string& name);

private:
    static void showAsBought(const car& c, bool bought);
};
