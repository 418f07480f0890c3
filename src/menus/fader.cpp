/*
 * Schedules off from onEnable, so each showing asks for a new hide after the delay held in time.
 */
#include "menus/fader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void fader::onEnable() {
    invoke(
        "off", [this] { off(); }, time);
}

void fader::off() { gameObject().setActive(false); }

DESCRIBE_COMPONENT(fader) { engine::describe<fader>("fader").FIELD(fader, time).OP(fader, off); }
