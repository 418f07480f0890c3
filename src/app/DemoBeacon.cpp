#include "app/DemoBeacon.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

void DemoBeacon::start() { startRoutine(blink()); }

engine::Routine DemoBeacon::blink() {
    while (true) {
        co_await engine::WaitForSeconds(interval);
        if (engine::GameObject* light = lamp.get()) {
            light->setActive(!light->activeSelf());
            engine::Log::info(light->activeSelf() ? "Beacon on" : "Beacon off");
            if (engine::AudioSource* sound = blip.get(); sound && light->activeSelf()) sound->play();
        }
    }
}

void DemoBeacon::describe() {
    engine::describe<DemoBeacon>("DemoBeacon").field("interval", &DemoBeacon::interval).field("lamp", &DemoBeacon::lamp)
        .field("blip", &DemoBeacon::blip);
}
