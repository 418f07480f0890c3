/*
 * Moves an object along its waypoints at constant speed, in straight legs. onEnable puts it on the
 * first waypoint and update spends each frame's distance on as many legs as it covers. The flight
 * ends when next_ passes the last waypoint, and enabling the component again restarts it.
 */
#include "objectives/ScriptedFlight.h"

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"

void ScriptedFlight::onEnable() {
    next_ = 0;
    // Without a first waypoint next_ stays 0 and the flight begins from where the object stands.
    if (waypoints.empty() || !waypoints.front()) return;
    transform().setPosition(waypoints.front()->transform().position());
    next_ = 1;
}

void ScriptedFlight::update() {
    float step = speed * engine::Time::deltaTime();
    while (next_ < waypoints.size() && step > 0) {
        const engine::GameObject* waypoint = waypoints[next_].get();
        if (!waypoint) {
            ++next_;
            continue;
        }
        const engine::Vec3 from = transform().position();
        const engine::Vec3 to = waypoint->transform().position();
        const engine::Vec3 way = to - from;
        const float length = glm::length(way);
        // The height is left out so that the object stays level in a climb. On an almost vertical
        // leg there is no heading to take, so the old one is kept.
        if (engine::Vec3 level{way.x, 0, way.z}; glm::length(level) > 0.01f) transform().lookAt(from + level);
        // With a step of 5 and a waypoint 2 away, the object lands on it and 3 are left for the
        // next leg. A leg of length 0 ends here too, so the division below never meets a zero.
        if (length <= step) {
            transform().setPosition(to);
            step -= length;
            ++next_;
        } else {
            transform().setPosition(from + way * (step / length));
            step = 0;
        }
    }
}

DESCRIBE_COMPONENT(ScriptedFlight) {
    engine::describe<ScriptedFlight>("ScriptedFlight").FIELD(ScriptedFlight, waypoints).FIELD(ScriptedFlight, speed);
}
