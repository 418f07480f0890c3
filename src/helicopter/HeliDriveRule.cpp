/*
 * Sits between two components on the same object and carries signals both ways. On start it
 * subscribes to the panel's key codes, which go to the drive, and to the drive's lift steps, which
 * come back to the static onLift and arm the player's vehicle during a mission. Both subscriptions
 * are kept by id so that onDestroy can take them off again.
 */
#include "helicopter/HeliDriveRule.h"

#include <array>

#include "helicopter/ControlPanel.h"
#include "helicopter/HeliComponents.h"
#include "helicopter/HeliController1.h"
#include "helicopter/HeliMissionLink.h"
#include "objectives/MissionProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicles/HelicopterDrive.h"
#include "platform/weapons/TurretMover.h"

void HeliDriveRule::start() {
    panel_ = gameObject().getComponent<ControlPanel>();
    drive_ = gameObject().getComponent<engine::HelicopterDrive>();
    ControlPanel* panel = panel_.get();
    engine::HelicopterDrive* drive = drive_.get();
    // Without a drive nothing is subscribed; without a panel the lift rule still works, since its
    // listener is added first.
    if (!drive) return;
    liftListener_ = drive->liftApplied.add(&HeliDriveRule::onLift);
    if (!panel) return;
    // The listener holds its own copy of the handle and resolves it at each call, so a drive that
    // is gone is skipped.
    engine::Handle<engine::HelicopterDrive> flown = drive_;
    keysListener_ = panel->KeyPressed.addListener([flown](const std::vector<PressedKeyCode>& codes) {
        engine::HelicopterDrive* d = flown.get();
        if (!d) return;
        // The keys fly only the helicopter the player sits in; a parked one hears nothing.
        const HeliController1* pilot = HeliController1::flying();
        const bool flying = pilot && &pilot->gameObject() == &d->gameObject();
        std::array<int, 8> held{};
        std::size_t n = 0;
        // At most eight codes are passed on and further ones are dropped. When the player is not
        // flying this object, n stays 0 and the drive still gets a press with an empty list.
        for (PressedKeyCode code : codes)
            if (flying && n < held.size()) held[n++] = int(code);
        d->press(std::span<const int>(held.data(), n));
    });
}

void HeliDriveRule::onDestroy() {
    if (ControlPanel* panel = panel_.get()) panel->KeyPressed.removeListener(keysListener_);
    if (engine::HelicopterDrive* drive = drive_.get()) drive->liftApplied.remove(liftListener_);
}

void HeliDriveRule::onLift(float liftForce) {
    // The limit itself does not arm: 2000 returns here, 2001 goes on. The negated comparison also
    // turns away a NaN force.
    if (!(liftForce > armingLift) || !MissionProgress::InCarMission) return;
    if (auto fireButton = HeliMissionLink::hooks.fireButton)
        if (engine::GameObject* button = fireButton()) button->setActive(true);
    engine::TrafficSpawner* traffic = engine::TrafficSpawner::instance.get();
    engine::GameObject* point = traffic ? traffic->playerPoint.get() : nullptr;
    if (!point) return;
    engine::GameObject& vehicle = point->transform().root().gameObject();
    if (HeliComponents* heli = vehicle.getComponent<HeliComponents>()) engine::setShown(heli->weaponturret, true);
    if (engine::TurretMover* mover = vehicle.getComponent<engine::TurretMover>()) mover->setEnabled(true);
}

DESCRIBE_COMPONENT(HeliDriveRule) { engine::describe<HeliDriveRule>("HeliDriveRule"); }
