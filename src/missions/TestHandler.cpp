#include "missions/TestHandler.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(TestHandler) {
    engine::describe<TestHandler>("TestHandler")
        .field("isProcedural", &TestHandler::isProcedural)
        .field("isTestClass", &TestHandler::isTestClass);
}
