/*
 * Schedules disable from start and not from each showing, so the timer switches the object off
 * only the first time.
 */
#include "menus/PopUpNotiBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

namespace {
constexpr float shownFor = 2;
}

void PopUpNotiBar::start() {
    invoke(
        "disable", [this] { disable(); }, shownFor);
}

void PopUpNotiBar::disable() { gameObject().setActive(false); }

DESCRIBE_COMPONENT(PopUpNotiBar) { engine::describe<PopUpNotiBar>("PopUpNotiBar").OP(PopUpNotiBar, disable); }
