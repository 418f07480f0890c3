#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class Collider;
class Text;
}  // namespace engine

// The volume beside a showroom car that offers it: while the player stands in it on foot, the shared buy
// panel shows the car's name, price and picture, and its buy button buys this car.
class CarBuyTrigger : public engine::Component {
public:
    std::string Carname;                          // the car's name in the showroom's list
    int carPrice = 0;                             // shown on the panel and on the car's price tag
    engine::Handle<engine::GameObject> BuyPanel;  // its second child carries the car's picture
    engine::Handle<engine::Text> Carnametxt;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Text> PriceTagOncar;
    std::string carimage;
    engine::Handle<engine::Button> buybutton;
    bool trigger = false;  // the player stands in it and the buy button is bound to this car

    void start();
    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);
    // A bought car's trigger is hidden with the player still in it: that counts as leaving, so the button
    // never buys the same car twice.
    void onDisable();

private:
    void leave();
};
