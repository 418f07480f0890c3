#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CarComponents;
namespace engine {
class TurretMover;
class World;
}  // namespace engine

// The pieces of the world and the HUD that the mission manager and every mission kind switch.
class MissionWorld {
public:
    static void setChildrenShown(const engine::Handle<engine::GameObject>& parent, bool shown);
    // Shows or hides the object a HUD widget sits on.
    template <class Widget>
    static void setWidgetShown(const engine::Handle<Widget>& widget, bool shown) {
        if (Widget* w = widget.get()) w->gameObject().setActive(shown);
    }
    // The text label on the object or among its children, shown or not.
    static void setChildLabel(const engine::Handle<engine::GameObject>& object, const std::string& text);
    static void muteMusic();
    static void destroyNamed(engine::World& world, const std::string& name);

    // The traffic spawner's player point and second player point: inside the player's vehicle while the
    // player drives, at the on-foot character otherwise.
    static engine::GameObject* playerPoint();
    static engine::GameObject* secondPlayerPoint();
    // The root object of the second player point: the player's car while the player drives.
    static engine::GameObject* playerCarRoot();
    // The player's car, also while the player walks to its door: the car the boarding machine has chosen
    // while it runs (the player points follow the car only once the player sits), else playerCarRoot().
    static engine::GameObject* playerCar();

    static void setTurretMoverEnabled(engine::TurretMover* mover, bool enabled);
    // Shows or hides the weapon turret of the car record and switches the turret mover alongside.
    static void armCar(CarComponents* car, engine::TurretMover* mover, bool armed);
    // The car found on the object or its parents: its record and its turret mover.
    static void armCarAbove(engine::GameObject* object, bool armed);
    // The car on the object itself.
    static void armCarOn(engine::GameObject* object, bool armed);
    // One shot from the weapon on the shown turret of the player's car; nothing without one.
    static void firePlayerTurret();
    static void freeCursor();
    // A drop-off point counts as reached only through its destination component.
    static bool isReached(const engine::Handle<engine::GameObject>& point);
};
