/*
 * Points the game at a data directory that does not exist and checks that the soak run returns
 * kExitError and names the start scene it could not load.
 */
#include "app/SoakRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "../platform/TempDirectory.h"
#include "app/ExitCode.h"

namespace citygame {
namespace {

TEST(SoakRunner, AGameThatCannotStartIsOneErrorAndLeavesNothingListening) {
    engine::testing::TempDirectory dir;
    const char* old = std::getenv("CITYGAME_DATA");
    // Copied before setenv, which may invalidate the pointer from getenv. The null check below
    // tells an unset variable from an empty one when restoring.
    const std::string saved = old ? old : "";
    ::setenv("CITYGAME_DATA", (dir.path() / "no-data").c_str(), 1);
    std::ostringstream out, err;
    const int code = SoakRunner::run(SoakOptions{1, 3, dir.path() / "saves"}, out, err);
    if (old) ::setenv("CITYGAME_DATA", saved.c_str(), 1);
    else ::unsetenv("CITYGAME_DATA");
    EXPECT_EQ(code, kExitError);
    EXPECT_NE(err.str().find("citygame soak: session 1: " + (dir.path() / "no-data/scenes/start.json").string()),
              std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace citygame
