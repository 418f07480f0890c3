#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class WeaponController;
}

// The helicopter's fire control: each press fires one shot at once; a held control fires no more, and a new
// shot is ready 0.75 seconds of real time after the last.
class QWeaponShooter : public engine::Component {
public:
    engine::Handle<engine::WeaponController> weapon;
    bool shoot = false;
    engine::RoutineHandle cor;

    void OnPointerDown();
    void OnPointerUp();
    engine::Routine Shoot();
};
