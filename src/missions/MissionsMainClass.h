#pragma once
#include "platform/core/Component.h"

// Common base of mission helper components; nothing reads it.
class MissionsMainClass : public engine::Component {
public:
    bool isProcedural = false;
};
