/*
 * Scrolls an arrow's texture and hides mission arrows while no mission runs. The object's name,
 * read once in start, settles both the scroll direction and whether the arrow may hide.
 */
#include "missions/MissionArrow.h"

#include "missions/MissionsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"

void MissionArrow::start() {
    rend = gameObject().getComponent<engine::Renderer>();
    // The match is case-sensitive, and it overwrites whatever value the scene gave the field.
    hasmission = gameObject().name().find("Arrow") != std::string::npos;
}

void MissionArrow::lateUpdate() {
    const float t = float(world().clock().time);
    // The offset comes from total time, not from added steps: at 10 seconds it is 12 on the first
    // axis or -10 on the second.
    if (engine::Renderer* renderer = rend.get())
        renderer->material.mainTextureOffset = hasmission ? engine::Vec2(t * 1.2f, 0) : engine::Vec2(0, -t);
    // A scene without a mission manager judges no mission.
    MissionsManager* manager = MissionsManager::instance.get();
    // A hidden arrow has to be shown again from outside.
    if (hasmission && !(manager && manager->startmission)) gameObject().setActive(false);
}

DESCRIBE_COMPONENT(MissionArrow) { engine::describe<MissionArrow>("MissionArrow").FIELD(MissionArrow, hasmission); }
