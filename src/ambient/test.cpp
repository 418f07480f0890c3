/*
 * Polls the button in update, so holding it for ten frames writes ten lines, not one.
 */
#include "ambient/test.h"

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/scene/Describe.h"

void test::update() {
    if (engine::Input::getButton("Fire1")) engine::Log::info("fired");
}

DESCRIBE_COMPONENT(test) { engine::describe<test>("test"); }
