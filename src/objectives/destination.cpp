#include "objectives/destination.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(destination) { engine::describe<destination>("destination").FIELD(destination, reached); }
