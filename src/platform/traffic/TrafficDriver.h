#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

class GameObject;

// Who sits at the wheel of a traffic car or drivable vehicle.
enum class TrafficStatus : std::int32_t { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

enum class CarType : std::int32_t { Plain = 0, Taxi = 1, Ambulance = 2, Police = 3, SchoolBus = 4 };

// The traffic driver of every traffic car and every drivable car and bike. While its status is AI and it has
// waypoints, it drives its vehicle from waypoint to waypoint, round and round.
class TrafficDriver : public Component {
public:
    TrafficStatus status = TrafficStatus::EmptyOff;
    CarType carType = CarType::Plain;
    bool hasMission = false;
    std::vector<Handle<GameObject>> waypoints;
    DriveTuning tuning{8, 4, 4, 20, 3, 60, 3};
    // A waypoint counts as reached within this distance (metres).
    float waypointRadius = 3;

    void fixedUpdate();

    int currentWaypoint() const { return nextWaypoint_; }

    // The traffic driver on the object or the nearest parent that has one, inactive ones included.
    static TrafficDriver* find(const GameObject& object);
    // The vehicle the player drives: the first traffic driver, in creation order, whose status is Player.
    static TrafficDriver* playerDriven(const World& world);

private:
    int nextWaypoint_ = 0;
};

}  // namespace engine
