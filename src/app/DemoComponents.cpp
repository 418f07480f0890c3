/*
 * Registers the demo types, then describes them, so describeAll stays last.
 */
#include "app/DemoComponents.h"

#include "platform/core/Registration.h"

void registerDemoComponents() {
    REGISTER_COMPONENT(DemoBeacon);
    REGISTER_COMPONENT(DemoGate);
    REGISTER_COMPONENT(DemoCounter);
    engine::Registration::describeAll();
}
