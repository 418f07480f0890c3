#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"
#include "platform/traffic/TrafficGrid.h"

namespace engine {

class Collider;
class GameObject;
class PlayerCamera;
class Rigidbody;
class RoadNetwork;
class TrafficDriver;
class VehicleCamera;

// The road-traffic singleton of the play scene: it holds the vehicle camera, the player camera and the two
// player points. While the player drives, both points lie inside that vehicle (children of the object that
// carries its Player traffic driver); otherwise they stand at the on-foot character, `player`, and are children
// of what it sits in (the helicopter's seat), so the vehicle is found among their parents.
//
// It also keeps the traffic: `trafficCount` cars made from `carTemplates` when it starts, driving the lanes of
// the road network around the player. A car farther than `keepDistance` from the player is taken back and
// placed again on a lane ahead of the player, between `viewDistance` (out of sight) and `spawnDistance`, never
// within `spacing` of another car. A car whose driver stops being AI (the player boards it) leaves the traffic
// for good and becomes an ordinary body that falls under gravity. Cars the scene puts on a street with an AI driver and
// no waypoints join the traffic on the lane they stand on.
//
// Traffic stops for whatever stands in its way: other traffic, the player, and every other body with a solid shape
// on its own object (parked and mission cars, a car the player left in the road, the helicopter, animals), found
// through the index of bodies. Static shapes are not looked at: the streets have none but a mission's roadblock,
// which is there for the player to break through.
class TrafficSpawner : public Component {
public:
    static Handle<TrafficSpawner> instance;

    Handle<VehicleCamera> vehicleCamera;
    Handle<PlayerCamera> playerCamera;
    Handle<GameObject> playerPoint;
    Handle<GameObject> secondPlayerPoint;
    Handle<GameObject> player;

    std::vector<Handle<GameObject>> carTemplates;
    int trafficCount = 0;
    float viewDistance = 130;
    float spawnDistance = 230;
    float keepDistance = 280;
    float spacing = 10;
    // Cars looked at for taking back in one physics step (a slice of the traffic, round and round).
    int recyclePerStep = 8;

    void awake();
    void start();
    void fixedUpdate();
    void lateUpdate();

    // Puts both points where they belong now; lateUpdate does this every frame.
    void placePlayerPoints();

    enum class Blocker : std::uint8_t { Nothing, Car, Player, Obstacle };
    struct Ahead {
        float clear = 0;  // bumper to what is there, at most the range asked for
        Blocker blocker = Blocker::Nothing;
        const TrafficDriver* car = nullptr;  // the traffic car in the way, for Blocker::Car
    };
    // What lies ahead of a car at `position` facing `forward` (flat, unit), up to `range`: other traffic (unless
    // `ignoreCars`), the player and every other obstacle in its way.
    Ahead clearAhead(const TrafficDriver& self, Vec3 position, Vec3 forward, float range, bool ignoreCars) const;

    const std::vector<Handle<TrafficDriver>>& traffic() const { return traffic_; }
    // Where the player is: the player point, else the on-foot character.
    Vec3 playerPosition() const;

private:
    void adoptSceneTraffic(const RoadNetwork& roads);
    void spawnTraffic(const RoadNetwork& roads);
    bool place(TrafficDriver& car, const RoadNetwork& roads, bool aheadOnly);
    void fillGrid();
    void listTrafficBodies();
    bool isTrafficBody(const Rigidbody* body) const;
    void listObstacleBodies();
    void addPlayer(const Rigidbody* (&playerBodies)[2]);
    void addObstacles(const Rigidbody* const (&playerBodies)[2]);
    void recycleFarCars(const RoadNetwork& roads);
    std::uint64_t nextRandom();

    std::vector<Handle<TrafficDriver>> traffic_;
    std::vector<const Rigidbody*> trafficBodies_;  // sorted, of the cars in traffic_
    bool trafficChanged_ = true;
    // The bodies that are not traffic, each with the shapes on its object (solid or not, shown or not: that is
    // asked each step), as the world's index of components had them at `obstacleRevision_`.
    struct ObstacleBody {
        const Rigidbody* body = nullptr;
        std::uint32_t firstShape = 0, shapeCount = 0;
    };
    std::vector<ObstacleBody> obstacleBodies_;
    std::vector<const Collider*> obstacleShapes_;
    std::uint64_t obstacleRevision_ = 0;
    bool obstaclesListed_ = false;
    TrafficGrid grid_;
    std::vector<Vec3> placedThisStep_;
    std::uint64_t random_ = 0;
    std::size_t nextCheck_ = 0;
    Vec3 lastPlayer_{0.f}, heading_{0, 0, 1};
};

}  // namespace engine
