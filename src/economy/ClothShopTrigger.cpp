/*
 * Leads the player from the entrance into the shop and back out. Entering the volume binds both
 * buttons to that visitor; the shop button then runs ActiveShop, which switches the volume off,
 * moves the character, turns on the shop camera and starts the delayed opening of the panel. The
 * close button runs CloseShop, which gives back the controls and the volume. The volume's enabled
 * state is also the signal that tells onTriggerExit whether the player walked away or went into
 * the shop.
 */
#include "economy/ClothShopTrigger.h"

#include "economy/CharacterCustomizations.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Registration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Button.h"

namespace {
void showButton(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject().setActive(shown);
}

void clearButton(const engine::Handle<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->onClick.removeAllListeners();
}

}  // namespace

void ClothShopTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    showButton(Shopbutton, true);
    // Closing the shop leaves the player outside the volume without an exit: bind afresh, never twice.
    clearButton(Shopbutton);
    clearButton(closeShopButton);
    // The listeners outlive this call, so they hold handles and test both when pressed: the
    // trigger or the visitor may be gone by then.
    const engine::Handle<ClothShopTrigger> self(this);
    const engine::Handle<engine::GameObject> visitor(&other.gameObject());
    if (engine::Button* open = Shopbutton.get())
        open->onClick.addListener([self, visitor] {
            if (self && visitor) self->ActiveShop(*visitor);
        });
    if (engine::Button* close = closeShopButton.get())
        close->onClick.addListener([self, visitor] {
            if (self && visitor) self->CloseShop(*visitor);
        });
}

void ClothShopTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Opening the shop switches the volume off with the player inside; the close button must stay bound.
    const auto* volume = gameObject().getComponent<engine::BoxCollider>();
    if (volume && !volume->enabled()) return;
    // The player really walked away: both bindings go, and the next entry makes new ones for its
    // own visitor.
    showButton(Shopbutton, false);
    clearButton(Shopbutton);
    clearButton(closeShopButton);
}

void ClothShopTrigger::setVolumeEnabled(bool enabled) {
    if (auto* volume = gameObject().getComponent<engine::BoxCollider>()) volume->setEnabled(enabled);
}

void ClothShopTrigger::ActiveShop(engine::GameObject& other) {
    engine::Analytics::designEvent("Entered Shop");
    GameKit::playSound(SoundType::events);
    showButton(Shopbutton, false);
    inTrigger = false;
    // Must come before the character is moved, because onTriggerExit reads this state to tell the
    // shop from a walk away.
    setVolumeEnabled(false);
    engine::setShown(indicatorAndParticle, false);
    GameControl* hub = GameControl::manager.get();
    if (hub) {
        engine::setShown(hub->Fadder, true);
        engine::setShown(hub->MiniMap, false);
    }
    const engine::Vec3 entrance = transform().position();
    // Only z comes from pos: an entrance at (4, 0, 10) and a pos with z 12 place the character at
    // (4, 0, 12). Without pos the entrance's own z is used.
    const float depth = pos ? pos->transform().position().z : entrance.z;
    other.transform().setPositionAndRotation({entrance.x, entrance.y, depth}, transform().rotation());
    if (hub) engine::setShown(hub->playercontrol, false);
    engine::setShown(shopCam, true);
    startRoutine(ShowShopAfterFadder());
}

engine::Routine ClothShopTrigger::ShowShopAfterFadder() {
    co_await engine::WaitForSeconds(fadeSeconds);
    engine::setShown(shopUI, true);
    // Looked up after the wait, so no pointer is held across those seconds. Without a wardrobe the
    // panel still opens, but no category is set.
    CharacterCustomizations* wardrobe = CharacterCustomizations::instance.get();
    if (!wardrobe) co_return;
    switch (clothType) {
        // The leading :: is needed because the member clothType hides the type of the same name
        // inside the class.
        case ::clothType::shirts:
            wardrobe->Inshirts = true;
            break;
        case ::clothType::pants:
            wardrobe->InPants = true;
            break;
        case ::clothType::shoes:
            wardrobe->InShoes = true;
            break;
        case ::clothType::Suit:
            wardrobe->InSuits = true;
            break;
    }
}

void ClothShopTrigger::CloseShop(engine::GameObject&) {
    GameKit::playSound(SoundType::events);
    engine::setShown(indicatorAndParticle, true);
    CharacterCustomizations* wardrobe = CharacterCustomizations::instance.get();
    // Puts the worn suit back on the character when the player leaves while another one is on
    // show.
    if (wardrobe) wardrobe->Refresh();
    GameControl* hub = GameControl::manager.get();
    if (hub) {
        engine::setShown(hub->Fadder, true);
        engine::setShown(hub->MiniMap, true);
    }
    engine::setShown(shopUI, false);
    setVolumeEnabled(true);
    if (hub) {
        engine::setShown(hub->playercontrol, true);
        engine::setShown(hub->ShopCam, false);
    }
    // Ends the suit category, so the wardrobe's buttons change no suit until a shop sets the flag
    // again.
    if (wardrobe) wardrobe->InSuits = false;
}

DESCRIBE_COMPONENT(ClothShopTrigger) {
    describeClothing();
    using T = ClothShopTrigger;
    engine::describe<T>("ClothShopTrigger")
        .FIELD(T, clothType)
        .FIELD(T, shopUI)
        .FIELD(T, Shopbutton)
        .FIELD(T, closeShopButton)
        .FIELD(T, indicatorAndParticle)
        .FIELD(T, pos)
        .FIELD(T, shopCam)
        .FIELD(T, inTrigger);
}
