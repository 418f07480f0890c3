#pragma once

#include "app/ScriptCommand.h"

namespace citygame {

class RunContext;

// Carries out the commands of a script that act on the game: scenes, frames, input, controls, objects,
// fields, operations, settings, the random seed and the app's focus and quit.
class ScriptActions {
public:
    // Throws RunStop when the command cannot be carried out.
    static void perform(RunContext& context, const ScriptCommand& command);
};

}  // namespace citygame
