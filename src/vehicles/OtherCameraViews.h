#pragma once
#include "platform/core/Component.h"

// Marks an object as one of the other camera views; it has no behaviour of its own.
class OtherCameraViews : public engine::Component {};
