#pragma once
// SettingsKeys is one of the shared records of the game kit's layer; include "hub/SettingsKeys.h".
#include "hub/SettingsKeys.h"
