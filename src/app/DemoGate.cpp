/*
 * Handles each trigger entry alike, with a count, a log line and an analytics event; nothing is
 * filtered, so one object entering twice makes two passes.
 */
#include "app/DemoGate.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

void DemoGate::onTriggerEnter(engine::Collider& other) {
    ++passes;
    engine::Log::info(other.gameObject().name() + " passed the gate");
    engine::Analytics::designEvent("Demo:GatePassed");
}

DESCRIBE_COMPONENT(DemoGate) { engine::describe<DemoGate>("DemoGate").FIELD(DemoGate, passes); }
