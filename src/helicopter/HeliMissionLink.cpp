/*
 * Defines the one shared hook table, whose pointers all start null.
 */
#include "helicopter/HeliMissionLink.h"

HeliMissionLink HeliMissionLink::hooks;
