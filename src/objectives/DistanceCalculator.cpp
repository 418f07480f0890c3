#include "objectives/DistanceCalculator.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(DistanceCalculator) {
    engine::describe<DistanceCalculator>("DistanceCalculator")
        .FIELD(DistanceCalculator, distanceTravelled)
        .FIELD(DistanceCalculator, collisions);
}
