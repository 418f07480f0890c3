/*
 * The first panel that wakes while no instance is registered becomes the shared one; a reset of
 * the statics clears it.
 */
#include "economy/ShopUI.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Text.h"

engine::Handle<ShopUI> ShopUI::instance;

void ShopUI::awake() {
    if (!instance) instance = this;
}

DESCRIBE_COMPONENT(ShopUI) {
    engine::describe<ShopUI>("ShopUI").FIELD(ShopUI, Itemname).FIELD(ShopUI, price).FIELD(ShopUI, MsgPanel);
}

RESET_STATICS(ShopUI) { ShopUI::instance.reset(); }
