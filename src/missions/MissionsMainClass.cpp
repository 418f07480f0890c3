/*
 * Registers the component and its isProcedural flag so that scenes can describe it.
 */
#include "missions/MissionsMainClass.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(MissionsMainClass) {
    engine::describe<MissionsMainClass>("MissionsMainClass").FIELD(MissionsMainClass, isProcedural);
}
