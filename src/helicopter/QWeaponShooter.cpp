/*
 * Fires through a routine kept in cor: a press raises shoot and starts it, a release lowers shoot
 * and stops it.
 */
#include "helicopter/QWeaponShooter.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/weapons/WeaponController.h"

void QWeaponShooter::OnPointerDown() {
    shoot = true;
    cor = startRoutine(Shoot());
}

void QWeaponShooter::OnPointerUp() {
    shoot = false;
    stopRoutine(cor);
}

engine::Routine QWeaponShooter::Shoot() {
    if (!shoot) co_return;
    if (engine::WeaponController* controller = weapon.get()) controller->launchShot();
    // Lowering the flag limits a held control to one shot, because the routine started after the
    // wait finds it false and ends.
    shoot = false;
    co_await engine::WaitForSecondsRealtime(0.75f);
    // The next routine fires only if the control was pressed again meanwhile.
    cor = startRoutine(Shoot());
}

DESCRIBE_COMPONENT(QWeaponShooter) {
    engine::describe<QWeaponShooter>("QWeaponShooter")
        .FIELD(QWeaponShooter, weapon)
        .FIELD(QWeaponShooter, shoot)
        .OP(QWeaponShooter, OnPointerDown)
        .OP(QWeaponShooter, OnPointerUp);
}
