/*
 * Describes TestHandler by name with two fields; isProcedural is inherited.
 */
#include "missions/TestHandler.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(TestHandler) {
    engine::describe<TestHandler>("TestHandler").FIELD(TestHandler, isProcedural).FIELD(TestHandler, isTestClass);
}
