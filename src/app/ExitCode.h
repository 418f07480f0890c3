#pragma once

namespace citygame {

// What the citygame executable returns.
enum ExitCode : int {
    kExitPass = 0,               // every expectation held, every file was valid
    kExitExpectationFailed = 1,  // a scenario expectation (or the object it acts on) did not hold
    kExitError = 2,              // a script, scene or usage error
};

}  // namespace citygame
