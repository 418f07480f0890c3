#include "economy/ShopUI.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Text.h"

engine::Handle<ShopUI> ShopUI::instance;

void ShopUI::awake() {
    if (!instance) instance = this;
}

DESCRIBE_COMPONENT(ShopUI) {
    engine::describe<ShopUI>("ShopUI")
        .field("Itemname", &ShopUI::Itemname)
        .field("price", &ShopUI::price)
        .field("MsgPanel", &ShopUI::MsgPanel);
}

RESET_STATICS(ShopUI) { ShopUI::instance.reset(); }
