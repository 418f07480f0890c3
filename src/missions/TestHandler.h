/*
 * Adds one flag, off by default, to MissionsMainClass.
 */
#pragma once
#include "missions/MissionsMainClass.h"

class TestHandler : public MissionsMainClass {
public:
    bool isTestClass = false;
};
