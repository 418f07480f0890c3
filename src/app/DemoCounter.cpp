#include "app/DemoCounter.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

void DemoCounter::Press() {
    ++presses;
    if (engine::Text* text = label.get()) text->text = "Presses: " + std::to_string(presses);
    engine::Log::info("Button pressed");
}

void DemoCounter::describe() {
    engine::describe<DemoCounter>("DemoCounter")
        .field("presses", &DemoCounter::presses)
        .field("label", &DemoCounter::label)
        .op("Press", &DemoCounter::Press);
}
