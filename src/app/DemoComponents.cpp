#include "app/DemoComponents.h"

#include "app/DemoBeacon.h"
#include "app/DemoCounter.h"
#include "app/DemoGate.h"

void registerDemoComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    DemoBeacon::describe();
    DemoGate::describe();
    DemoCounter::describe();
}
