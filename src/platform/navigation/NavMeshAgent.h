#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {

// Walks its object to a destination. The city is open ground, so the way is a straight line over the ground:
// the object keeps its height and moves in x and z at `speed`, once per frame, turning towards the way it goes
// at `angularSpeed`, until it is within `stoppingDistance` of the destination (measured over the ground).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // units per second
    float angularSpeed = 120.f;  // degrees per second
    float stoppingDistance = 0.f;
    bool isStopped = false;  // holds the agent where it is, keeping its destination
    bool updateRotation = true;

    // Sets where to go; returns true (every point of the open city can be reached).
    bool setDestination(Vec3 target);
    Vec3 destination() const;  // the object's own position while there is none
    bool hasPath() const { return hasDestination_; }
    void resetPath();
    // Distance over the ground to the destination; 0 while there is none.
    float remainingDistance() const;
    // Velocity of the last frame's move.
    Vec3 velocity() const { return velocity_; }

    void update();
    void onDisable();

private:
    Vec3 destination_{0.f};
    bool hasDestination_ = false;
    Vec3 velocity_{0.f};
    Vec3 faced_{0.f};  // the way it has finished turning to, zero while it is still turning
};

}  // namespace engine
