/*
 * Binds the shared buy panel to one car while the player is inside the volume. Entering fills the
 * panel, shows it and adds a click listener; leaving or being disabled removes the listener, so
 * the next car's trigger starts with a clean button.
 */
#include "economy/CarBuyTrigger.h"

#include "economy/CarsPurchasing.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void CarBuyTrigger::start() { engine::setLabel(PriceTagOncar, std::to_string(carPrice) + "$"); }

void CarBuyTrigger::onTriggerEnter(engine::Collider& other) {
    // A second entry while bound would add another listener, and one click would then buy twice.
    if (!other.gameObject().compareTag("PlayerTrigger") || trigger) return;
    engine::setLabel(Carnametxt, Carname);
    engine::setLabel(price, std::to_string(carPrice));
    if (engine::GameObject* panel = BuyPanel.get()) {
        const auto& parts = panel->transform().children();
        if (parts.size() > 1)
            if (auto* picture = parts[1]->gameObject().getComponent<engine::Image>()) picture->sprite = carimage;
        panel->setActive(true);
    }
    engine::Log::info("FF car " + Carname);
    if (engine::Button* button = buybutton.get()) {
        // Captures copies instead of this component, and looks up the showroom only when clicked.
        button->onClick.addListener([name = Carname, panel = BuyPanel] {
            if (CarsPurchasing* showroom = CarsPurchasing::instance.get()) showroom->BuyCar(name, panel);
        });
    }
    trigger = true;
}

void CarBuyTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("PlayerTrigger")) return;
    engine::setShown(BuyPanel, false);
    leave();
}

void CarBuyTrigger::onDisable() {
    // Without this check, disabling an idle trigger would clear the listener another car has
    // placed on the shared button.
    if (trigger) leave();
}

void CarBuyTrigger::leave() {
    trigger = false;
    if (engine::Button* button = buybutton.get()) button->onClick.removeAllListeners();
}

DESCRIBE_COMPONENT(CarBuyTrigger) {
    using T = CarBuyTrigger;
    engine::describe<T>("CarBuyTrigger")
        .FIELD(T, Carname)
        .FIELD(T, carPrice)
        .FIELD(T, BuyPanel)
        .FIELD(T, Carnametxt)
        .FIELD(T, price)
        .FIELD(T, PriceTagOncar)
        .FIELD(T, carimage)
        .FIELD(T, buybutton)
        .FIELD(T, trigger);
}
