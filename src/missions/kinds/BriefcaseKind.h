#pragma once
#include <string>

#include "missions/kinds/MissionKind.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class MissionsManager;

// A briefcase to fetch against the clock. It is placed and the clock started when the player boards a
// vehicle; a procedural mission first plays its opening scene, which shows the hidden HUD pieces again.
class BriefcaseKind {
public:
    static const MissionKind kind;

    static void create(MissionsManager& missions, const std::string& name, bool isProcedural);
    // Places the briefcase of the running briefcase mission and starts its clock.
    static void start(MissionsManager& missions);
    static void judge(MissionsManager& missions);
    // The 22-second opening scene of a procedural briefcase mission, seen through cam.
    static engine::Routine cutScene(MissionsManager& missions, engine::Handle<engine::GameObject> cam);
};
