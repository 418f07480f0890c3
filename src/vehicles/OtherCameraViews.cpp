/*
 * Describes OtherCameraViews to the engine by name alone, without fields or operations.
 */
#include "vehicles/OtherCameraViews.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(OtherCameraViews) { engine::describe<OtherCameraViews>("OtherCameraViews"); }
