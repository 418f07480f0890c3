#include "platform/traffic/TrafficDriver.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicles/ArcadeDrive.h"

namespace engine {

namespace {

constexpr float kAcceleration = 3.5f;    // m/s² picking up speed
constexpr float kBraking = 9.f;          // m/s² slowing for what is ahead
constexpr float kTurnRadius = 5.f;       // tightest turn, metres
constexpr float kGiveUpWaiting = 6.f;    // seconds stopped behind another car before edging on past it
constexpr float kPressedGap = 1.f;       // the player this close ahead presses the car
constexpr float kPressedSeconds = 2.f;   // ... for this long before it backs off
constexpr float kBackingSeconds = 2.5f;  // ... for this long
constexpr float kBackingSpeed = 2.f;     // m/s
constexpr float kEdgeOn = 2.5f;          // seconds of edging on, blind to other traffic (not to anything else)
constexpr float kSameTurn = 0.9999995f;  // |dot| of two turns this close or closer: the same within a tenth degree

float yawOf(Vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

TrafficDriver* TrafficDriver::find(const GameObject& object) {
    return object.getComponentInParent<TrafficDriver>(true);
}

TrafficDriver* TrafficDriver::playerDriven(const World& world) {
    const auto driven = [](const TrafficDriver& d) { return d.status == TrafficStatus::Player; };
    // Asked every frame of thousands of traffic drivers: their status is read before anything of their objects,
    // and the creation order is only looked at when more than one is the player's.
    TrafficDriver* found = nullptr;
    int count = 0;
    world.forEachIndexedOfType<TrafficDriver>([&](TrafficDriver& d) {
        if (!driven(d)) return;
        const GameObject& o = d.gameObject();
        if (o.destroyed() || !o.inWorld() || !o.activeInHierarchy()) return;
        found = &d;
        ++count;
    });
    return count <= 1 ? found : world.findFirstOfType<TrafficDriver>(driven);
}

Rigidbody* TrafficDriver::body() const { return body_.get(); }

std::uint64_t TrafficDriver::nextPick() {
    // splitmix64 over the car's own sequence: its turns depend only on the seed it was placed with.
    std::uint64_t z = (turns_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void TrafficDriver::placeOnLane(const RoadNetwork& roads, const LaneRef& lane, float along, std::uint64_t pick) {
    turns_ = pick;
    lane_ = lane;
    next_ = roads.nextLane(lane_, nextPick());
    learnLanes(roads);
    speed_ = cruiseSpeed * 0.5f;
    waited_ = stopped_ = ignoring_ = pressed_ = 0;
    headingKnown_ = false;
    const Vec3 direction = here_.direction;
    Vec3 at = here_.start + direction * along;
    Transform& t = transform();
    at.y = t.position().y;
    t.setPositionAndRotation(at, eulerToQuat({0, yawOf(direction), 0}));
    if (Rigidbody* body = gameObject().getComponentInParent<Rigidbody>()) {
        body_ = body;
        bodyTransform_ = &body->transform();
        body->velocity = Vec3(0.f);
    }
}

void TrafficDriver::learnLanes(const RoadNetwork& roads) {
    here_ = roads.laneGeometry(lane_);
    ahead_ = roads.laneGeometry(next_);
    lanesLearnt_ = roads.revision();
}

void TrafficDriver::fixedUpdate() {
    if (status != TrafficStatus::AI) return;
    if (!waypoints.empty()) return driveWaypoints();
    if (!lane_.valid()) return;
    const RoadNetwork* roads = RoadNetwork::instance.get();
    Rigidbody* body = body_.get();
    if (!roads || !body) return;
    driveLanes(*roads, *body, Time::fixedDeltaTime());
}

void TrafficDriver::driveLanes(const RoadNetwork& roads, Rigidbody& body, float dt) {
    if (dt <= 0) return;
    if (lanesLearnt_ != roads.revision()) learnLanes(roads);
    const Transform& t = *bodyTransform_;  // body_ is alive, so its object is
    Vec3 position = t.position();
    float along = glm::dot(position - here_.start, here_.direction);
    if (along >= here_.length) {
        // Across the junction: on the next lane once level with its start.
        if (glm::dot(position - ahead_.start, ahead_.direction) >= -0.5f) {
            lane_ = next_;
            next_ = roads.nextLane(lane_, nextPick());
            here_ = ahead_;
            ahead_ = roads.laneGeometry(next_);
            along = glm::dot(position - here_.start, here_.direction);
        }
    }
    const Vec3 start = here_.start, direction = here_.direction;
    const float length = here_.length;
    const Vec3 nextStart = ahead_.start, nextDirection = ahead_.direction;
    const float aim = std::max(along, 0.f) + lookAhead;
    Vec3 target;
    if (aim <= length) {
        target = start + direction * aim;
    } else {
        const float hop = glm::length(projectOnPlane(nextStart - here_.end, kVecUp));
        target = nextStart + nextDirection * std::max(0.f, aim - length - hop);
    }

    // How fast: the street's speed, slower into a turn, and no faster than stops short of what is ahead.
    const bool turning = glm::dot(direction, nextDirection) < 0.7f;
    float wanted = turning && along > length - 15.f ? cornerSpeed : cruiseSpeed;
    // The car's heading is kept from the last step while it still faces that way; turned by something else (a
    // shove, a script), it is read from the car again.
    if (!headingKnown_ || std::abs(glm::dot(t.rotation(), turnedTo_)) < kSameTurn) {
        Vec3 flat = projectOnPlane(t.forward(), kVecUp);
        if (glm::length(flat) < 1e-4f) flat = direction;
        heading_ = glm::normalize(flat);
        yaw_ = yawOf(heading_);
        headingKnown_ = true;
    }
    const Vec3 forward = heading_;
    const float range = gap + speed_ * speed_ / (2 * kBraking) + 6.f;
    TrafficSpawner::Ahead ahead{range};
    if (ignoring_ > 0) ignoring_ -= dt;
    if (const TrafficSpawner* spawner = TrafficSpawner::instance.get())
        ahead = spawner->clearAhead(*this, position, forward, range, ignoring_ > 0);
    const float clear = ahead.clear;
    const TrafficDriver* blocker = ahead.car;
    if (clear < range) wanted = std::min(wanted, std::sqrt(std::max(0.f, 2 * kBraking * (clear - gap))));
    // Pressed by the player (nose to nose, or the player's car against its front), it backs off a little so the
    // player can get by, instead of standing there for ever.
    const bool pressed = ahead.blocker == TrafficSpawner::Blocker::Player && clear < kPressedGap;
    if (pressed_ > kPressedSeconds) pressed_ += dt;  // backing off, whatever is ahead now
    else pressed_ = pressed ? pressed_ + dt : 0.f;
    if (pressed_ > kPressedSeconds + kBackingSeconds) pressed_ = 0;
    if (pressed_ > kPressedSeconds) wanted = -kBackingSpeed;
    speed_ = wanted > speed_ ? std::min(wanted, speed_ + kAcceleration * dt) : std::max(wanted, speed_ - kBraking * dt);
    // Cars that block each other across a junction would wait for ever: after a while one edges on. A car
    // waiting in a queue (behind one going its way) or for a car that is not itself waiting never does.
    const bool crossing =
        blocker && blocker->waitingFor() > 0 && glm::dot(blocker->transform().forward(), forward) < 0.85f;
    const bool held = blocker || ahead.blocker == TrafficSpawner::Blocker::Obstacle;
    stopped_ = speed_ < 0.1f && held ? stopped_ + dt : 0.f;
    waited_ = speed_ < 0.1f && crossing ? waited_ + dt : 0.f;
    if (waited_ > kGiveUpWaiting) {
        waited_ = 0;
        ignoring_ = kEdgeOn;
    }

    // Where to: turned toward the point ahead on the lane, no tighter than the car can turn.
    const Vec3 toTarget = projectOnPlane(target - position, kVecUp);
    float yaw = yaw_;
    if (glm::length(toTarget) > 1e-3f && speed_ > 0) {
        float turn = signedAngle(forward, toTarget, kVecUp);
        const float most = glm::degrees(speed_ / kTurnRadius) * dt;
        yaw += std::clamp(turn, -most, most);
        if (yaw > 180.f) yaw -= 360.f;
        else if (yaw < -180.f) yaw += 360.f;
    }
    const Quat rotation = glm::normalize(glm::angleAxis(glm::radians(yaw), kVecUp));
    body.moveRotation(rotation);
    turnedTo_ = rotation;
    yaw_ = yaw;
    // The forward of a turn about the vertical, from its half angle's sine and cosine.
    heading_ = glm::normalize(Vec3(2 * rotation.w * rotation.y, 0, 1 - 2 * rotation.y * rotation.y));
    if (body.isKinematic) {
        body.movePosition(position + rotation * kVecForward * (speed_ * dt));
    } else {
        // A dynamic car drives by its velocity, so the player's car can shove it and it shoves back.
        body.velocity = rotation * kVecForward * speed_;
        body.angularVelocity = Vec3(0.f);
    }
}

void TrafficDriver::driveWaypoints() {
    Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    if (!body) return;
    if (nextWaypoint_ >= int(waypoints.size())) nextWaypoint_ = 0;
    GameObject* goal = waypoints[std::size_t(nextWaypoint_)].get();
    DriveCommand command;
    command.brake = true;
    if (goal) {
        Vec3 toGoal = projectOnPlane(goal->transform().position() - body->position(), kVecUp);
        if (glm::length(toGoal) <= waypointRadius) {
            nextWaypoint_ = (nextWaypoint_ + 1) % int(waypoints.size());
            return;
        }
        command = {1.f, ArcadeDrive::steerToward(body->rotation() * kVecForward, toGoal), false};
    }
    ArcadeDrive::step(*body, command, tuning, Time::fixedDeltaTime());
}

}  // namespace engine
