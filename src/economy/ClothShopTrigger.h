#pragma once
#include "economy/ClothingItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine

// A clothing shop's entrance. The player standing in it gets the shop button; pressing it fades the screen,
// places the character in front of the shop camera and opens the shop panel for this shop's category after
// the fade. The panel's close button leads back out.
class ClothShopTrigger : public engine::Component {
public:
    static constexpr float fadeSeconds = 2.5f;

    ::clothType clothType = ::clothType::shirts;
    engine::Handle<engine::GameObject> shopUI;
    engine::Handle<engine::Button> Shopbutton;
    engine::Handle<engine::Button> closeShopButton;
    engine::Handle<engine::GameObject> indicatorAndParticle;
    engine::Handle<engine::GameObject> pos;  // its depth (z) is where the character stands in the shop
    engine::Handle<engine::GameObject> shopCam;
    bool inTrigger = false;

    void onTriggerEnter(engine::Collider& other);
    void onTriggerExit(engine::Collider& other);

    void ActiveShop(engine::GameObject& other);
    void CloseShop(engine::GameObject& other);

    engine::Routine ShowShopAfterFadder();

private:
    void setVolumeEnabled(bool enabled);
};
