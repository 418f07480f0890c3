#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/vehicles/DriveTuning.h"

namespace engine {

class GameObject;
class Rigidbody;

// Who sits at the wheel of a traffic car or drivable vehicle.
enum class TrafficStatus : std::int32_t { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

enum class CarType : std::int32_t { Plain = 0, Taxi = 1, Ambulance = 2, Police = 3, SchoolBus = 4 };

// The traffic driver of every traffic car and every drivable car and bike. While its status is AI it drives
// its vehicle: from waypoint to waypoint, round and round, when it has waypoints; otherwise along the lanes of
// the road network once the traffic spawner has put it on one, turning at junctions at random, keeping its
// distance to the car ahead and stopping for the player and for anything else standing in its lane.
class TrafficDriver : public Component {
    // What a lane step reads comes first and together, its own state between the settings it reads and the
    // others: a step over thousands of cars then reads few memory lines of each.
public:
    TrafficStatus status = TrafficStatus::EmptyOff;
    // Lane driving: speeds (m/s), the gap kept to what is ahead (m) and how far ahead the car steers (m).
    float cruiseSpeed = 11;
    float cornerSpeed = 6;
    float gap = 4;
    float lookAhead = 6;
    std::vector<Handle<GameObject>> waypoints;

private:
    Handle<Rigidbody> body_;
    Transform* bodyTransform_ = nullptr;  // of body_'s object, kept so a step need not read the body to find it
    LaneRef lane_, next_;
    LaneGeometry here_, ahead_;  // of lane_ and next_
    float speed_ = 0;
    float waited_ = 0;  // stood still for a car across its way, itself waiting
    float stopped_ = 0;
    float ignoring_ = 0;
    float pressed_ = 0;  // seconds the player has stood right at its front
    // Its heading as it turned itself last: the yaw (degrees), the flat forward and the turn given to the body.
    float yaw_ = 0;
    Vec3 heading_{0, 0, 1};
    Quat turnedTo_ = kQuatIdentity;
    bool headingKnown_ = false;
    std::uint64_t lanesLearnt_ = 0;  // the streets' revision they were worked out at

public:
    CarType carType = CarType::Plain;
    bool hasMission = false;
    DriveTuning tuning{8, 4, 4, 20, 3, 60, 3};
    // A waypoint counts as reached within this distance (metres).
    float waypointRadius = 3;

    void fixedUpdate();

    int currentWaypoint() const { return nextWaypoint_; }

    // Puts the car on a lane, `along` metres from its start, facing down it; `pick` seeds its turns.
    void placeOnLane(const RoadNetwork& roads, const LaneRef& lane, float along, std::uint64_t pick);
    // Takes the car off the lanes (it keeps its pose).
    void leaveLanes() { lane_ = {}; }
    const LaneRef& lane() const { return lane_; }
    const LaneRef& nextLane() const { return next_; }
    bool onLanes() const { return lane_.valid(); }
    // The body it drives, once it was put on a lane.
    Rigidbody* body() const;
    float laneSpeed() const { return speed_; }
    // Seconds the car has stood still behind another car or an obstacle.
    float waitingFor() const { return stopped_; }

    // The traffic driver on the object or the nearest parent that has one, inactive ones included.
    static TrafficDriver* find(const GameObject& object);
    // The vehicle the player drives: the first traffic driver, in creation order, whose status is Player.
    static TrafficDriver* playerDriven(const World& world);

private:
    void driveWaypoints();
    void driveLanes(const RoadNetwork& roads, Rigidbody& body, float dt);
    // Works out where its lane and the next one lie, again whenever the streets were rebuilt since.
    void learnLanes(const RoadNetwork& roads);
    std::uint64_t nextPick();

    int nextWaypoint_ = 0;
    std::uint64_t turns_ = 0;
};

}  // namespace engine
