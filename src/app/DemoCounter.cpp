/*
 * Raises the count before writing the label, so the first press shows "Presses: 1"; without a
 * label the press is still counted and logged.
 */
#include "app/DemoCounter.h"

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void DemoCounter::Press() {
    ++presses;
    if (engine::Text* text = label.get()) text->text = "Presses: " + std::to_string(presses);
    engine::Log::info("Button pressed");
}

DESCRIBE_COMPONENT(DemoCounter) {
    engine::describe<DemoCounter>("DemoCounter")
        .FIELD(DemoCounter, presses)
        .FIELD(DemoCounter, label)
        .OP(DemoCounter, Press);
}
