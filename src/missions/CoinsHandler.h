/*
 * Adds one flag, false by default, to the common mission base.
 */
#pragma once
#include "missions/MissionsMainClass.h"

class CoinsHandler : public MissionsMainClass {
public:
    bool isCOinClass = false;
};
