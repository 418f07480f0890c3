/*
 * Feeds argument lists straight to CommandLine::parse and checks the parsed fields or the exact
 * refusal. The list starts at the command, without the program's name. A refusal is an empty
 * result with one message in error, which names the command, what was expected and what was found.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace citygame {
namespace {

TEST(CommandLine, ReadsEachCommandWithItsOptionsInAnyOrder) {
    std::string error;
    // Mixes both ways of giving a value, --trace=FILE and --seed N, and puts the script between
    // two options, so it must be told from an option's value.
    auto run = CommandLine::parse({"run", "--trace=out.txt", "a.scenario", "--seed", "42", "--data-dir", "d"}, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->command, CommandLine::Command::Run);
    EXPECT_EQ(run->script, "a.scenario");
    EXPECT_EQ(run->seed, 42u);
    EXPECT_EQ(run->dataDirectory, "d");
    EXPECT_EQ(run->traceFile, "out.txt");

    auto check = CommandLine::parse({"check", "a.json", "b.scenario"}, error);
    // The result is asserted before use, since reading an empty optional is undefined.
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->files.size(), 2u);

    auto play = CommandLine::parse({"play", "--headless"}, error);
    ASSERT_TRUE(play) << error;
    EXPECT_TRUE(play->headless);
    // A seed left out stays unset, which differs from a seed of 0.
    EXPECT_FALSE(play->seed);
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndSaysWhatIsValid) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Options belong to their command: --headless is good for play but unknown to run. A value may
    // start with a dash, so -1 after --seed is refused as a number and not as an unknown option.
    const Case cases[] = {
        {{}, "citygame: expected a command (run, check, play, soak or help), found nothing"},
        {{"walk"}, "citygame: expected a command (run, check, play, soak or help), found 'walk'"},
        {{"run", "a.scenario", "--fast"},
         "citygame run: unknown option '--fast'; valid options: --seed N, --data-dir DIR, --trace FILE"},
        {{"run", "a.scenario", "--headless"},
         "citygame run: unknown option '--headless'; valid options: --seed N, --data-dir DIR, --trace FILE"},
        {{"check", "--seed", "1", "a.json"}, "citygame check: unknown option '--seed'; it takes no options"},
        {{"run"}, "citygame run: expected one SCRIPT, found none"},
        {{"run", "a", "b"}, "citygame run: expected one SCRIPT, found 2"},
        {{"run", "a", "--seed"}, "citygame run: expected N after --seed, found the end of the command line"},
        {{"run", "a", "--seed", "-1"}, "citygame run: expected a whole number from 0 after --seed, found '-1'"},
        {{"run", "a", "--seed", "1", "--seed", "2"}, "citygame run: expected --seed once, found it twice"},
        {{"run", "a", "--trace="}, "citygame run: expected FILE after --trace, found an empty value"},
        {{"play", "--headless=yes"}, "citygame play: expected no value for --headless, found 'yes'"},
        {{"check"}, "citygame check: expected at least one FILE, found none"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.arguments, error));
        // The whole text is compared, so a new option or command changes the expected messages
        // above as well.
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace citygame
