/*
 * Gives the mission code null-tolerant switches for world objects and HUD parts, and finds the car
 * the player is using. The class keeps no state: each call looks up the live singletons again, and
 * a missing object ends the call quietly or yields null or false. The car lookups build on each
 * other, from the spawner's second point to its root, and playerCar puts a car being boarded ahead
 * of that root.
 */
#include "missions/MissionWorld.h"

#include "hub/CarComponents.h"
#include "menus/SoundManger.h"
#include "objectives/destination.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/ui/Text.h"
#include "platform/weapons/TurretMover.h"
#include "platform/weapons/WeaponController.h"
#include "vehicles/DriveVehicle.h"

using engine::GameObject;
using engine::Handle;

// Only direct children are switched; the parent's own active flag stays as it was, so a hidden
// parent keeps them out of sight.
void MissionWorld::setChildrenShown(const Handle<GameObject>& parent, bool shown) {
    GameObject* p = parent.get();
    if (!p) return;
    for (engine::Transform* child : p->transform().children()) child->gameObject().setActive(shown);
}

void MissionWorld::setChildLabel(const Handle<GameObject>& object, const std::string& text) {
    if (GameObject* o = object.get())
        if (engine::Text* t = o->getComponentInChildren<engine::Text>(true)) t->setText(text);
}

// Only ever sets the mute; nothing in this class lifts it.
void MissionWorld::muteMusic() {
    if (SoundManger* sound = SoundManger::instance.get())
        if (engine::AudioSource* music = sound->bgSound.get()) music->mute = true;
}

void MissionWorld::destroyNamed(engine::World& world, const std::string& name) {
    if (GameObject* o = world.find(name)) world.destroy(*o);
}

GameObject* MissionWorld::playerPoint() {
    engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get();
    return spawner ? spawner->playerPoint.get() : nullptr;
}

GameObject* MissionWorld::secondPlayerPoint() {
    engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get();
    return spawner ? spawner->secondPlayerPoint.get() : nullptr;
}

// On foot the root is the character's, not a car's, so callers must still check for CarComponents.
GameObject* MissionWorld::playerCarRoot() {
    GameObject* point = secondPlayerPoint();
    return point ? &point->transform().root().gameObject() : nullptr;
}

GameObject* MissionWorld::playerCar() {
    // A boarding that has no car record yet falls through to the root lookup.
    if (DriveVehicle* boarding = DriveVehicle::driveVehicle.get(); boarding && boarding->gettingOnCar)
        if (CarComponents* car = boarding->carComponents.get()) return &car->gameObject();
    return playerCarRoot();
}

void MissionWorld::setTurretMoverEnabled(engine::TurretMover* mover, bool enabled) {
    if (mover) mover->setEnabled(enabled);
}

// The record and the mover are handled separately, so a car with only one of them is still
// switched as far as it goes.
void MissionWorld::armCar(CarComponents* car, engine::TurretMover* mover, bool armed) {
    if (car) engine::setShown(car->weaponTuret, armed);
    setTurretMoverEnabled(mover, armed);
}

void MissionWorld::armCarAbove(GameObject* object, bool armed) {
    if (!object) return;
    armCar(object->getComponentInParent<CarComponents>(), object->getComponentInParent<engine::TurretMover>(), armed);
}

void MissionWorld::armCarOn(GameObject* object, bool armed) {
    if (!object) return;
    armCar(object->getComponent<CarComponents>(), object->getComponent<engine::TurretMover>(), armed);
}

void MissionWorld::firePlayerTurret() {
    GameObject* car = playerCar();
    CarComponents* record = car ? car->getComponent<CarComponents>() : nullptr;
    GameObject* turret = record ? record->weaponTuret.get() : nullptr;
    // The whole parent chain must be active, so a turret switched on under a hidden parent does
    // not fire.
    if (!turret || !turret->activeInHierarchy()) return;
    if (engine::WeaponController* weapon = turret->getComponentInChildren<engine::WeaponController>())
        weapon->launchShot();
}

void MissionWorld::freeCursor() {
    engine::Input::setCursorVisible(true);
    engine::Input::setCursorLocked(false);
}

bool MissionWorld::isReached(const Handle<GameObject>& point) {
    GameObject* o = point.get();
    destination* d = o ? o->getComponent<destination>() : nullptr;
    return d && d->reached;
}
