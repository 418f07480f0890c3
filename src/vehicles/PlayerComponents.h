#pragma once
#include "platform/core/Component.h"

// Marks the player's objects; it has no behaviour of its own.
class PlayerComponents : public engine::Component {};
