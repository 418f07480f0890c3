#include "platform/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/PlayerCamera.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/VehicleCamera.h"

namespace engine {

namespace {

constexpr float kCarLength = 4.4f;
constexpr float kCarHalfWidth = 0.95f;
constexpr float kPlayerReach = 1.2f;  // half the length of the player on foot
// What a car sees lies between these heights below and above its middle: not the ground nor a painted surface,
// not the helicopter flying over it.
constexpr float kSeenBelow = 0.5f;
constexpr float kSeenAbove = 1.5f;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TrafficGrid::Item itemOf(const Bounds& box, TrafficGrid::Kind kind) {
    const Vec3 middle = box.center(), half = box.extents();
    return {middle.x, middle.z, half.x, half.z, box.min.y, box.max.y, nullptr, kind};
}

// The box around the solid shapes shown of those given; false when none is.
bool solidShapeBox(const Collider* const* shapes, std::size_t count, Bounds& box) {
    bool found = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Collider& shape = *shapes[i];
        if (!shape.isActiveAndEnabled() || shape.isTrigger()) continue;
        const Bounds b = shape.bounds();
        if (!found) box = b;
        else box = {glm::min(box.min, b.min), glm::max(box.max, b.max)};
        found = true;
    }
    return found;
}

bool finite(const Bounds& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) && std::isfinite(box.max.z);
}

}  // namespace

Handle<TrafficSpawner> TrafficSpawner::instance;

void TrafficSpawner::awake() { instance = this; }

void TrafficSpawner::start() {
    const RoadNetwork* roads = RoadNetwork::instance.get();
    if (!roads || roads->junctionCount() == 0) return;
    random_ = Random::streamSeed(0x7261666669632ull);  // traffic's own stream
    placedThisStep_.reserve(std::size_t(std::max(1, recyclePerStep)));
    adoptSceneTraffic(*roads);
    if (trafficCount > 0 && !carTemplates.empty()) spawnTraffic(*roads);
}

void TrafficSpawner::adoptSceneTraffic(const RoadNetwork& roads) {
    // Traffic placed in the scene (AI drivers without waypoints) joins on the lane it stands on.
    for (TrafficDriver* driver : world().findObjectsOfType<TrafficDriver>()) {
        if (driver->status != TrafficStatus::AI || !driver->waypoints.empty()) continue;
        float along = 0;
        const LaneRef lane = roads.nearestLane(driver->transform().position(), driver->transform().forward(), along);
        if (!lane.valid()) continue;
        driver->placeOnLane(roads, lane, along, nextRandom());
        traffic_.push_back(driver);
    }
}

std::uint64_t TrafficSpawner::nextRandom() {
    std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

Vec3 TrafficSpawner::playerPosition() const {
    if (GameObject* point = playerPoint.get()) return point->transform().position();
    if (GameObject* onFoot = player.get()) return onFoot->transform().position();
    return Vec3(0.f);
}

void TrafficSpawner::spawnTraffic(const RoadNetwork& roads) {
    traffic_.reserve(traffic_.size() + std::size_t(trafficCount));
    placedThisStep_.reserve(std::size_t(std::max(trafficCount, recyclePerStep)));
    lastPlayer_ = playerPosition();
    for (int i = 0; i < trafficCount; ++i) {
        GameObject* original = carTemplates[std::size_t(i) % carTemplates.size()].get();
        if (!original) continue;
        GameObject& car = world().instantiate(*original, Vec3(0.f, original->transform().position().y, 0.f),
                                              original->transform().rotation());
        TrafficDriver* driver = car.getComponentInChildren<TrafficDriver>(true);
        if (!driver) continue;
        driver->status = TrafficStatus::AI;
        if (!place(*driver, roads, false)) {
            // No free place in the ring around the player: anywhere on the streets that is free.
            for (int tries = 0; tries < 64; ++tries) {
                const LaneRef lane = roads.laneAt(nextRandom());
                const float along = float(nextRandom() % 1000) / 1000.f * roads.laneLength(lane);
                const Vec3 at = roads.laneStart(lane) + roads.laneDirection(lane) * along;
                bool free = true;
                for (const Vec3& other : placedThisStep_)
                    if (flatDistance(at, other) < spacing) free = false;
                if (!free && tries < 63) continue;
                driver->placeOnLane(roads, lane, along, nextRandom());
                placedThisStep_.push_back(at);
                break;
            }
        }
        traffic_.push_back(driver);
    }
    placedThisStep_.clear();
}

bool TrafficSpawner::place(TrafficDriver& car, const RoadNetwork& roads, bool aheadOnly) {
    const Vec3 focus = playerPosition();
    for (int tries = 0; tries < 24; ++tries) {
        const LaneRef lane = roads.laneAt(nextRandom());
        const float length = roads.laneLength(lane);
        if (length <= 0) continue;
        const float along = float(nextRandom() % 1024) / 1024.f * length;
        const Vec3 at = roads.laneStart(lane) + roads.laneDirection(lane) * along;
        const float distance = flatDistance(at, focus);
        if (distance < viewDistance || distance > spawnDistance) continue;
        if (aheadOnly && glm::dot(projectOnPlane(at - focus, kVecUp), heading_) <= 0) continue;
        bool free = true;
        grid_.forEachNear(at.x, at.z, spacing, [&](const TrafficGrid::Item& item) {
            if (item.driver != &car && std::hypot(item.x - at.x, item.z - at.z) < spacing) free = false;
        });
        for (const Vec3& other : placedThisStep_)
            if (flatDistance(at, other) < spacing) free = false;
        if (!free) continue;
        car.placeOnLane(roads, lane, along, nextRandom());
        placedThisStep_.push_back(at);
        return true;
    }
    return false;
}

void TrafficSpawner::fillGrid() {
    grid_.clear();
    for (std::size_t i = 0; i < traffic_.size();) {
        TrafficDriver* car = traffic_[i].get();
        if (!car || car->status != TrafficStatus::AI) {
            // Boarded (or gone): out of the traffic, an ordinary body again.
            if (car) {
                car->leaveLanes();
                if (Rigidbody* body = car->gameObject().getComponentInParent<Rigidbody>()) {
                    body->isKinematic = false;
                    body->useGravity = true;
                }
            }
            traffic_[i] = traffic_.back();
            traffic_.pop_back();
            trafficChanged_ = true;
            continue;
        }
        if (car->gameObject().activeInHierarchy()) {
            // A box that holds the car whichever way it faces.
            const Vec3 p = car->transform().position();
            const float half = kCarLength * 0.5f;
            grid_.add({p.x, p.z, half, half, p.y - 1.f, p.y + 1.f, car, TrafficGrid::Kind::Car});
        }
        ++i;
    }
    if (trafficChanged_) {
        listTrafficBodies();
        obstaclesListed_ = false;
    }
    const Rigidbody* playerBodies[2] = {nullptr, nullptr};
    addPlayer(playerBodies);
    addObstacles(playerBodies);
    grid_.build();
}

void TrafficSpawner::listTrafficBodies() {
    trafficBodies_.clear();
    for (const Handle<TrafficDriver>& handle : traffic_)
        if (const TrafficDriver* car = handle.get())
            if (const Rigidbody* body = car->body()) trafficBodies_.push_back(body);
    std::sort(trafficBodies_.begin(), trafficBodies_.end());
    trafficChanged_ = false;
}

bool TrafficSpawner::isTrafficBody(const Rigidbody* body) const {
    return std::binary_search(trafficBodies_.begin(), trafficBodies_.end(), body);
}

void TrafficSpawner::addPlayer(const Rigidbody* (&playerBodies)[2]) {
    GameObject* onFoot = player.get();
    GameObject* point = playerPoint.get();
    if (!onFoot && !point) return;
    // The player is a point with a reach, on foot or at the wheel; their bodies are no obstacles besides.
    if (onFoot) playerBodies[0] = onFoot->getComponent<Rigidbody>();
    if (const Transform* seat = point ? point->transform().parent() : nullptr)
        if (TrafficDriver::find(seat->gameObject()))
            playerBodies[1] = seat->gameObject().getComponentInParent<Rigidbody>();
    const Vec3 p = playerPosition();
    grid_.add({p.x, p.z, kPlayerReach, kPlayerReach, p.y - 1.f, p.y + 2.f, nullptr, TrafficGrid::Kind::Player});
}

void TrafficSpawner::listObstacleBodies() {
    obstacleBodies_.clear();
    obstacleShapes_.clear();
    world().forEachIndexedOfType<Rigidbody>([&](const Rigidbody& body) {
        if (isTrafficBody(&body)) return;
        ObstacleBody entry{&body, std::uint32_t(obstacleShapes_.size()), 0};
        for (const auto& component : body.gameObject().components())
            if (const Collider* shape = componentAs<const Collider>(*component)) {
                obstacleShapes_.push_back(shape);
                ++entry.shapeCount;
            }
        if (entry.shapeCount > 0) obstacleBodies_.push_back(entry);
    });
    obstacleRevision_ = world().typeIndexRevision();
    obstaclesListed_ = true;
}

// Only the bodies that are not traffic are looked at, listed again when the world's components or the traffic
// change; where they are is read each step, so moving ones (animals, the helicopter) are seen where they are.
void TrafficSpawner::addObstacles(const Rigidbody* const (&playerBodies)[2]) {
    if (!obstaclesListed_ || obstacleRevision_ != world().typeIndexRevision()) listObstacleBodies();
    for (const ObstacleBody& entry : obstacleBodies_) {
        const Rigidbody* body = entry.body;
        if (body == playerBodies[0] || body == playerBodies[1]) continue;
        const GameObject& object = body->gameObject();
        if (object.destroyed() || !object.inWorld() || !object.activeInHierarchy()) continue;
        Bounds box;
        if (solidShapeBox(obstacleShapes_.data() + entry.firstShape, entry.shapeCount, box) && finite(box))
            grid_.add(itemOf(box, TrafficGrid::Kind::Obstacle));
    }
}

void TrafficSpawner::recycleFarCars(const RoadNetwork& roads) {
    const Vec3 focus = playerPosition();
    const Vec3 moved = projectOnPlane(focus - lastPlayer_, kVecUp);
    if (glm::length(moved) > 0.05f) heading_ = glm::normalize(moved);
    lastPlayer_ = focus;
    const std::size_t n = traffic_.size();
    for (int k = 0; k < recyclePerStep && n > 0; ++k) {
        if (nextCheck_ >= n) nextCheck_ = 0;
        TrafficDriver* car = traffic_[nextCheck_++].get();
        if (!car) continue;
        if (flatDistance(car->transform().position(), focus) <= keepDistance) continue;
        if (!place(*car, roads, true)) place(*car, roads, false);
    }
    placedThisStep_.clear();
}

void TrafficSpawner::fixedUpdate() {
    if (traffic_.empty()) return;
    fillGrid();
    if (const RoadNetwork* roads = RoadNetwork::instance.get()) recycleFarCars(*roads);
}

TrafficSpawner::Ahead TrafficSpawner::clearAhead(const TrafficDriver& self, Vec3 position, Vec3 forward, float range,
                                                 bool ignoreCars) const {
    Ahead ahead{range};
    const float reach = range * 0.5f + kCarLength * 0.5f + grid_.largestHalf();
    const Vec3 centre = position + forward * (range * 0.5f);
    // Only what lies in a strip along the car's way can be in it: the cells of the box around that strip, no
    // farther than `reach` either way.
    const float ax = std::abs(forward.x), az = std::abs(forward.z);
    const float halfLength = range * 0.5f + kCarLength * 0.5f + grid_.largestHalf() * (ax + az);
    const float halfWidth = kCarHalfWidth + 0.2f + std::max(kCarHalfWidth, grid_.largestHalf() * (ax + az));
    const float ex = std::min(reach, halfLength * ax + halfWidth * az);
    const float ez = std::min(reach, halfLength * az + halfWidth * ax);
    // Most of what lies in those cells is behind the car, beside its lane or farther than what it found already:
    // told by the middle alone, with the largest box there may be (and a little slack for rounding).
    const float mostAlong = std::max(kCarLength * 0.5f, grid_.largestHalf() * (ax + az)) + kCarLength * 0.5f + 0.01f;
    const auto mayBeAhead = [&](TrafficGrid::Middle m) -> bool {
        const float dx = m.x - position.x, dz = m.z - position.z;
        const float along = dx * forward.x + dz * forward.z;
        // One branch for the three tests, rarely taken: the first alone would go either way half the time.
        return (int(along > 0) & int(std::abs(dx * forward.z - dz * forward.x) <= halfWidth + 0.01f) &
                int(along - mostAlong < ahead.clear)) != 0;
    };
    grid_.forEachInBox(centre.x - ex, centre.x + ex, centre.z - ez, centre.z + ez, mayBeAhead,
                       [&](const TrafficGrid::Item& item) {
                           if (item.kind == TrafficGrid::Kind::Car && (item.driver == &self || ignoreCars)) return;
                           if (item.top < position.y - kSeenBelow || item.bottom > position.y + kSeenAbove) return;
                           const float dx = item.x - position.x, dz = item.z - position.z;
                           const float along = dx * forward.x + dz * forward.z;
                           const float side = std::abs(dx * forward.z - dz * forward.x);
                           // The item's box measured along the car's way and across it.
                           float halfAlong = item.halfX * std::abs(forward.x) + item.halfZ * std::abs(forward.z);
                           float halfAcross = item.halfX * std::abs(forward.z) + item.halfZ * std::abs(forward.x);
                           // Another car is taken as lying along the way, whichever way it turns: one turning in the
                           // next lane is not in this one's way.
                           if (item.kind == TrafficGrid::Kind::Car)
                               halfAlong = kCarLength * 0.5f, halfAcross = kCarHalfWidth;
                           if (along <= 0 || side > kCarHalfWidth + halfAcross + 0.2f) return;
                           const float free = along - halfAlong - kCarLength * 0.5f;
                           if (free >= ahead.clear) return;
                           ahead.clear = std::max(0.f, free);
                           ahead.blocker = item.kind == TrafficGrid::Kind::Car      ? Blocker::Car
                                           : item.kind == TrafficGrid::Kind::Player ? Blocker::Player
                                                                                    : Blocker::Obstacle;
                           ahead.car = item.kind == TrafficGrid::Kind::Car ? item.driver : nullptr;
                       });
    return ahead;
}

void TrafficSpawner::lateUpdate() { placePlayerPoints(); }

void TrafficSpawner::placePlayerPoints() {
    TrafficDriver* driven = TrafficDriver::playerDriven(world());
    GameObject* onFoot = player.get();
    for (const Handle<GameObject>& handle : {playerPoint, secondPlayerPoint}) {
        GameObject* point = handle.get();
        if (!point) continue;
        Transform& t = point->transform();
        if (driven) {
            if (t.parent() != &driven->transform()) {
                t.setParent(&driven->transform(), false);
                t.setLocalPosition(kVecZero);
                t.setLocalRotation(kQuatIdentity);
            }
            continue;
        }
        if (!onFoot) {
            if (t.parent() && TrafficDriver::find(t.parent()->gameObject())) t.setParent(nullptr);
            continue;
        }
        // A character seated in something without a traffic driver (the helicopter) takes the points with it;
        // a car or bike not driven (yet, or any more) does not.
        Transform* seat = onFoot->transform().parent();
        if (seat && seat->root().gameObject().getComponentInChildren<TrafficDriver>(true)) seat = nullptr;
        if (t.parent() != seat) t.setParent(seat);
        t.setPositionAndRotation(onFoot->transform().position(), onFoot->transform().rotation());
    }
}

RESET_STATICS(TrafficSpawner) { TrafficSpawner::instance.reset(); }

}  // namespace engine
