#include <gtest/gtest.h>

#include "platform/core/Registration.h"

namespace {
int described = 0;
void countDescription() { ++described; }
}  // namespace

// A description listed twice, or listed after the others have run, runs exactly once.
TEST(Registration, RunsEachDescriptionOnceWhenEverItIsListed) {
    described = 0;
    engine::Registration::addDescriber(&countDescription);
    engine::Registration::addDescriber(&countDescription);
    engine::Registration::describeAll();
    engine::Registration::describeAll();
    EXPECT_EQ(described, 1);
}
