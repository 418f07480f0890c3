#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// A helicopter of a scripted scene (not one anybody flies): each time it is shown it starts at the first of
// its waypoints and flies through the others in order, in straight lines at `speed`, facing the way it goes,
// and hovers over the last one.
class ScriptedFlight : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> waypoints;
    float speed = 12;  // metres per second of game time

    void onEnable();
    void update();

    // The waypoint it flies to; the number of waypoints once it hovers over the last.
    std::size_t nextWaypoint() const { return next_; }

private:
    std::size_t next_ = 0;
};
