#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class GameObject;
class PlayerCamera;
class VehicleCamera;

// The road-traffic singleton of the play scene: it holds the vehicle camera, the player camera and the two
// player points. While the player drives, both points lie inside that vehicle (children of the object that
// carries its Player traffic driver); otherwise they stand at the on-foot character, `player`.
class TrafficSpawner : public Component {
public:
    static Handle<TrafficSpawner> instance;

    Handle<VehicleCamera> vehicleCamera;
    Handle<PlayerCamera> playerCamera;
    Handle<GameObject> playerPoint;
    Handle<GameObject> secondPlayerPoint;
    Handle<GameObject> player;

    void awake();
    void lateUpdate();

    // Puts both points where they belong now; lateUpdate does this every frame.
    void placePlayerPoints();
};

}  // namespace engine
