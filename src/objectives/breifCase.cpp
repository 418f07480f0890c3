#include "objectives/breifCase.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(breifCase) { engine::describe<breifCase>("breifCase").FIELD(breifCase, destroyed); }
