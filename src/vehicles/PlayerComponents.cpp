/*
 * Describes PlayerComponents to the engine by name alone, without fields or operations.
 */
#include "vehicles/PlayerComponents.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(PlayerComponents) { engine::describe<PlayerComponents>("PlayerComponents"); }
