#include "objectives/PickupsAndOther.h"

#include <algorithm>
#include <string>

#include "economy/SettingsKeys.h"
#include "economy/Wallet.h"
#include "hub/GameControl.h"
#include "menus/SoundManger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void PickupsAndOther::start() { cam = engine::Camera::main(); }

void PickupsAndOther::update() {
    if (DoCamEffect == 1) CamFOV(true);
    else if (DoCamEffect == 2) CamFOV(false);
}

void PickupsAndOther::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Vehicle")) return;
    startRoutine(slowMo());
    if (pickUptype != PickUptype::Ring) return;
    if (SoundManger* sounds = SoundManger::instance.get()) sounds->play(SoundType::RampJump);
    Wallet::coins += rewardAmout;
    engine::Settings::setInt(SettingsKeys::money, Wallet::coins);
    if (GameControl* hub = GameControl::manager.get())
        if (engine::Text* display = hub->Scoretext.get()) display->text = std::to_string(Wallet::coins);
}

engine::Routine PickupsAndOther::slowMo() {
    engine::Time::setTimeScale(slowTimeScale);
    DoCamEffect = 1;
    co_await engine::WaitForSeconds(slowSeconds);
    engine::Time::setTimeScale(1);
    DoCamEffect = 2;
}

// The change per second grows with the view, clamped so that it stays between 60 and 85 degrees per second.
void PickupsAndOther::CamFOV(bool widen) {
    engine::Camera* camera = cam.get();
    GameControl* hub = GameControl::manager.get();
    engine::Image* overlay = hub ? hub->blurrays.get() : nullptr;
    const float dt = engine::Time::deltaTime();
    if (widen) {
        if (camera) {
            const float f = camera->fieldOfView;
            camera->fieldOfView = f + std::clamp(f, minFieldOfView, maxFieldOfViewRate) * dt;
        }
        if (overlay) {
            overlay->gameObject().setActive(true);
            overlay->color.w += dt;
        }
        return;
    }
    if (overlay) overlay->color.w -= dt;
    if (!camera) return;
    const float f = camera->fieldOfView;
    camera->fieldOfView = f - std::clamp(f, minFieldOfView, maxFieldOfViewRate) * dt;
    if (camera->fieldOfView <= minFieldOfView) {
        DoCamEffect = 0;
        if (overlay) overlay->gameObject().setActive(false);
    }
}

DESCRIBE_COMPONENT(PickupsAndOther) {
    engine::describe<PickUptype>("PickUptype")
        .value("none", PickUptype::none)
        .value("Ring", PickUptype::Ring)
        .value("Coin", PickUptype::Coin)
        .value("Money", PickUptype::Money)
        .value("Gernade", PickUptype::Gernade);
    engine::describe<PickupsAndOther>("PickupsAndOther")
        .field("pickUptype", &PickupsAndOther::pickUptype)
        .field("rewardAmout", &PickupsAndOther::rewardAmout)
        .op("CamFOV", &PickupsAndOther::CamFOV);
}
