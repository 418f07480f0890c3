#pragma once

#include "platform/core/Registration.h"

namespace engine::testing {

// A test that starts and ends like a fresh process: every description run, every static (the game's and the
// engine's: logs, input, settings, random source, clocks) at its start value.
struct FreshProcess {
    FreshProcess() {
        Registration::describeAll();
        Registration::resetStatics();
    }
    ~FreshProcess() { Registration::resetStatics(); }
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;
};

}  // namespace engine::testing
