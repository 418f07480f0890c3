/*
 * Checks how the arguments of the play command are turned into options, or into an error text when
 * one is refused. It needs no window, so it has no build guard.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace citygame {
namespace {

TEST(PlayCommandLine, ReadsTheWindowOptions) {
    std::string error;
    // A value may follow its option as the next argument or after an equals sign, as --seed=7
    // does.
    auto play = CommandLine::parse({"play", "--frames", "30", "--screenshot", "shot.png", "--script", "a.scenario",
                                    "--size", "320x180", "--seed=7"},
                                   error);
    ASSERT_TRUE(play) << error;
    EXPECT_EQ(play->frames, 30u);
    EXPECT_EQ(play->screenshot, "shot.png");
    EXPECT_EQ(play->script, "a.scenario");
    EXPECT_EQ(play->width, 320);
    EXPECT_EQ(play->height, 180);
    EXPECT_EQ(play->seed, 7u);

    auto record = CommandLine::parse({"play", "--record", "session.scenario"}, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->recordFile, "session.scenario");
}

TEST(PlayCommandLine, RefusesUnknownOptionsListingTheValidOnes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The messages are compared whole, so adding an option or moving a limit means changing them
    // here too. 10x10 has the right form but lies below 64x64, and --screenshot is refused unless
    // --frames comes with it.
    const Case cases[] = {
        {{"play", "--fullscreen"},
         "citygame play: unknown option '--fullscreen'; valid options: --headless, --seed N, --trace FILE, "
         "--data-dir DIR, --frames N, --screenshot FILE, --script SCRIPT, --size WxH, --record FILE"},
        {{"play", "--size", "320"},
         "citygame play: expected a size WxH from 64x64 to 8192x8192 after --size, found '320'"},
        {{"play", "--size", "10x10"},
         "citygame play: expected a size WxH from 64x64 to 8192x8192 after --size, found '10x10'"},
        {{"play", "--frames", "0"},
         "citygame play: expected a number of frames from 1 to 10000000 after --frames, found '0'"},
        {{"play", "--screenshot", "a.png"}, "citygame play: expected --frames N with --screenshot, found no --frames"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.arguments, error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace citygame
