/*
 * Runs one endless coroutine, begun in start(), which sleeps and then toggles the lamp.
 */
#include "app/DemoBeacon.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void DemoBeacon::start() { startRoutine(blink()); }

engine::Routine DemoBeacon::blink() {
    while (true) {
        // Read again on each round, so a changed interval applies from the next wait.
        co_await engine::WaitForSeconds(interval);
        // Resolved after the wait, since the lamp may have gone meanwhile; the loop goes on
        // without it.
        if (engine::GameObject* light = lamp.get()) {
            light->setActive(!light->activeSelf());
            engine::Log::info(light->activeSelf() ? "Beacon on" : "Beacon off");
            if (engine::AudioSource* sound = blip.get(); sound && light->activeSelf()) sound->play();
        }
    }
}

DESCRIBE_COMPONENT(DemoBeacon) {
    engine::describe<DemoBeacon>("DemoBeacon")
        .FIELD(DemoBeacon, interval)
        .FIELD(DemoBeacon, lamp)
        .FIELD(DemoBeacon, blip);
}
