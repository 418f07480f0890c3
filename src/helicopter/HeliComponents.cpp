#include "helicopter/HeliComponents.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(HeliComponents) {
    engine::describe<HeliComponents>("HeliComponents").FIELD(HeliComponents, weaponturret);
}
