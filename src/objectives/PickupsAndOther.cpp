/*
 * Gives a vehicle a moment of slow motion with a matching camera effect. An entry starts slowMo,
 * which lowers the time scale and sets DoCamEffect to 1, then restores the scale and sets it to 2
 * after the wait. update reads that number each frame and calls CamFOV, which puts it back to 0
 * once the view has narrowed. The time scale, the main camera and the overlay are shared with the
 * rest of the game.
 */
#include "objectives/PickupsAndOther.h"

#include <algorithm>

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"

void PickupsAndOther::start() { cam = engine::Camera::main(); }

void PickupsAndOther::update() {
    if (DoCamEffect == 1) CamFOV(true);
    else if (DoCamEffect == 2) CamFOV(false);
}

void PickupsAndOther::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Vehicle")) return;
    startRoutine(slowMo());
    // The slow motion has started by now for whatever kind of pickup this is; sound and coins are
    // for Ring alone.
    if (pickUptype != PickUptype::Ring) return;
    GameKit::playSound(SoundType::RampJump);
    GameKit::earnCoins(rewardAmout);
}

engine::Routine PickupsAndOther::slowMo() {
    GameKit::setTimeScale(slowTimeScale);
    DoCamEffect = 1;
    // The wait runs in game time, which is slowed itself: 0.4 seconds at a scale of 0.2 last about
    // 2 real seconds.
    co_await engine::WaitForSeconds(slowSeconds);
    GameKit::setTimeScale(GameKit::normalTime);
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
            // At 60 degrees and a dt of 0.02 the view grows by 1.2 to 61.2; from 85 degrees
            // upwards each such frame adds 1.7.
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
    // The camera alone decides when the effect ends. The minimum is a stopping mark and not a
    // floor: from 60.5 with a dt of 0.02 the view falls by 1.21 to 59.29 and stays there.
    if (camera->fieldOfView <= minFieldOfView) {
        DoCamEffect = 0;
        if (overlay) overlay->gameObject().setActive(false);
    }
}

DESCRIBE_COMPONENT(PickupsAndOther) {
    engine::describe<PickUptype>("PickUptype")
        .VALUE(PickUptype, none)
        .VALUE(PickUptype, Ring)
        .VALUE(PickUptype, Coin)
        .VALUE(PickUptype, Money)
        .VALUE(PickUptype, Gernade);
    engine::describe<PickupsAndOther>("PickupsAndOther")
        .FIELD(PickupsAndOther, pickUptype)
        .FIELD(PickupsAndOther, rewardAmout)
        .OP(PickupsAndOther, CamFOV);
}
