#pragma once

#include "app/ScriptCommand.h"

namespace citygame {

class RunContext;

// Checks the `expect` commands of a script against the running game.
class ScriptExpectations {
public:
    // Throws RunStop with code 1 when the expectation does not hold (code 2 when it cannot be checked).
    static void check(RunContext& context, const ScriptCommand& command);
};

}  // namespace citygame
