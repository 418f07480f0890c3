#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Text;
}

// The two labels of the clothing shop panel: the name and the price of the suit on show.
class ShopUI : public engine::Component {
public:
    static engine::Handle<ShopUI> instance;

    engine::Handle<engine::Text> Itemname;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::GameObject> MsgPanel;  // not used

    void awake();
};
