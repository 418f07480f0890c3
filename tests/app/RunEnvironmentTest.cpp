/*
 * Checks which leftover run directories RunEnvironment deletes when it begins, and that it removes
 * its own when it ends. Directory names carry the process id of their run, so the test needs one
 * id that is surely dead and one that is surely alive.
 */
#include "app/RunEnvironment.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace citygame {
namespace {

TEST(RunEnvironment, ARunRemovesTheTemporaryDirectoriesOfKilledRunsOnly) {
    const pid_t child = ::fork();
    // _exit leaves at once, without running the test program's exit handlers a second time in the
    // child.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // gone now, as a killed run would be
    const auto base = std::filesystem::temp_directory_path();
    const auto abandoned = base / ("citygame-run-" + std::to_string(child) + "-test01");
    // Process 1 runs as long as the system does. The test's own id at the end keeps parallel runs
    // apart.
    const auto living = base / ("citygame-run-1-test" + std::to_string(::getpid()));
    // Has the dead id too, but the x after it breaks the pattern, so it must stay.
    const auto other = base / ("citygame-run-" + std::to_string(child) + "x-test");
    for (const auto& dir : {abandoned, living, other}) std::filesystem::create_directories(dir / "inside");

    std::filesystem::path made;
    {
        // The inner scope ends the environment before the checks below, as its destructor removes
        // the directory it made.
        RunEnvironment environment;
        std::string error;
        ASSERT_TRUE(environment.begin({}, 0, error)) << error;
        made = environment.dataDirectory();
        EXPECT_EQ(made.filename().string().rfind("citygame-run-" + std::to_string(::getpid()) + "-", 0), 0u) << made;
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(living / "inside")) << "process 1 is alive";
    EXPECT_TRUE(std::filesystem::exists(other / "inside")) << "not a name a run makes";
    std::filesystem::remove_all(living);
    std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace citygame
