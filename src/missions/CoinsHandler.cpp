/*
 * Describes the coin mission component's two fields, one of them inherited from MissionsMainClass.
 */
#include "missions/CoinsHandler.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(CoinsHandler) {
    engine::describe<CoinsHandler>("CoinsHandler").FIELD(CoinsHandler, isProcedural).FIELD(CoinsHandler, isCOinClass);
}
