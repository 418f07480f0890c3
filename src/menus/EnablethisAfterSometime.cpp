/*
 * Switches on a linked object a fixed time after being asked: Icon schedules EnableThisObject,
 * which does the switching and can also be called directly.
 */
#include "menus/EnablethisAfterSometime.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

namespace {
constexpr float delay = 5;
}

void EnablethisAfterSometime::Icon() {
    invoke(
        "EnableThisObject", [this] { EnableThisObject(); }, delay);
}

void EnablethisAfterSometime::EnableThisObject() {
    // With no object linked, the timer still runs but changes nothing.
    if (enableIcon) enableIcon->setActive(true);
}

DESCRIBE_COMPONENT(EnablethisAfterSometime) {
    engine::describe<EnablethisAfterSometime>("EnablethisAfterSometime")
        .FIELD(EnablethisAfterSometime, enableIcon)
        .OP(EnablethisAfterSometime, Icon)
        .OP(EnablethisAfterSometime, EnableThisObject);
}
