// The tests' main: registers every module's components and statics once, as the game's main does, and
// the components the tests themselves describe.
#include <gtest/gtest.h>

#include "app/RunEnvironment.h"
#include "platform/core/Registration.h"

// At file scope, so the registrations find the descriptions written at file scope of the test sources.
static void registerTestModule() {
    REGISTER_COMPONENT(RunnerProbe);
    REGISTER_STATICS(RunnerProbe);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    citygame::RunEnvironment::registerComponents();
    registerTestModule();
    engine::Registration::describeAll();
    return RUN_ALL_TESTS();
}
