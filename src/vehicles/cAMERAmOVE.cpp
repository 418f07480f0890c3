#include "vehicles/cAMERAmOVE.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/TrafficSpawner.h"

void cAMERAmOVE::start() {
    initPos = transform().position();
    started_ = true;
}

void cAMERAmOVE::lateUpdate() {
    engine::Transform& t = transform();
    t.setPosition((t.position() + TOWARDS) * 0.5f);
    if (engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get())
        if (engine::GameObject* point = spawner->playerPoint.get()) t.lookAt(point->transform());
}

void cAMERAmOVE::onDisable() {
    // Disabled before it ever started, it has no place of its own to go back to.
    if (started_) transform().setPosition(initPos);
}

DESCRIBE_COMPONENT(cAMERAmOVE) { engine::describe<cAMERAmOVE>("cAMERAmOVE").FIELD(cAMERAmOVE, TOWARDS); }
