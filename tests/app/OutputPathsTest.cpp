/*
 * Parses whole command lines and passes them to checkOutputPaths, which returns a problem for an
 * output file that would overwrite something the run needs or that cannot be written. The cases
 * use real files in a temporary directory, because links and dotted paths have to be resolved on
 * disk. The check itself must leave the disk untouched.
 */
#include "app/OutputPaths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/TempDirectory.h"
#include "app/GameRegistration.h"

namespace citygame {
namespace {

TEST(OutputPaths, AFileARunWritesMustNotBeOneItReadsAndMustBeWritable) {
    engine::testing::TempDirectory dir;
    const std::string d = dir.path().string();
    std::ofstream(dir.path() / "t.scenario") << "frames 1\n";
    std::filesystem::create_directories(dir.path() / "saves");
    // Two other spellings of the script's path, this link and saves/../t.scenario, must be
    // recognised as the same file, so comparing the text of paths is not enough.
    std::filesystem::create_symlink(dir.path() / "t.scenario", dir.path() / "link.scenario");
    const std::string scene = (gameDataDirectory() / "scenes" / "play.json").string();
    // found is a part of the expected problem, so the paths in the message may vary with the
    // temporary directory.
    struct Case {
        std::vector<std::string> arguments;
        std::string found;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {{"run", d + "/t.scenario", "--trace", d + "/out.txt"}, ""},
        {{"run", d + "/t.scenario", "--trace", d + "/t.scenario"}, "is the script the run reads"},
        {{"run", d + "/t.scenario", "--trace", d + "/link.scenario"}, "is the script the run reads"},
        {{"run", d + "/t.scenario", "--trace", d + "/saves/../t.scenario"}, "is the script the run reads"},
        {{"run", d + "/t.scenario", "--data-dir", d + "/saves", "--trace", d + "/saves/settings.db"},
         "is inside the data directory"},
        {{"run", d + "/t.scenario", "--trace", scene}, "is inside the game's data folder"},
        {{"run", d + "/t.scenario", "--trace", d}, "is a directory"},
        {{"run", d + "/t.scenario", "--trace", d + "/none/out.txt"}, "which is not a directory"},
        {{"play", "--frames", "2", "--screenshot", d + "/none/shot.png"}, "which is not a directory"},
        {{"play", "--record", d + "/saves"}, "is a directory"},
        {{"play", "--record", d + "/r.scenario", "--trace", d + "/r.scenario"}, "is also the file of --trace"},
        {{"play", "--frames", "2", "--screenshot", d + "/shot.png", "--record", d + "/r.scenario"}, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto cl = CommandLine::parse(c.arguments, error);
        // Each case must parse: the refusal has to come from the path check and not from the
        // parser.
        ASSERT_TRUE(cl) << error;
        auto problem = checkOutputPaths(*cl);
        if (c.found.empty()) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem) << c.arguments.back();
            EXPECT_NE(problem->find(c.found), std::string::npos) << *problem;
            // A problem is told on a single line.
            EXPECT_EQ(problem->find('\n'), std::string::npos);
        }
    }
    // The script still starts with the f of its text. Had an output been opened for writing, the
    // file would be empty and peek would give end of file.
    EXPECT_EQ(std::ifstream(dir.path() / "t.scenario").peek(), 'f') << "nothing was written";
}

}  // namespace
}  // namespace citygame
