/*
 * Feeds scenario text to the parser and checks both outcomes: the list of commands from a good
 * script and the exact error from a bad one. Good text goes through parseOk, while bad text goes
 * straight to ScenarioScript::parse, or to ScenarioScript::read for paths, which must yield no
 * script and fill in the error string. Errors are compared whole, so a change to a wording, a
 * range or the list of commands in the parser has to be repeated here. The later tests cover
 * inputs that could hang or swamp a parser: pipes, endless devices, a million-digit token and
 * deeply nested JSON.
 */
#include "app/ScenarioScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../platform/TempDirectory.h"

namespace citygame {
namespace {

// A parse error is recorded by EXPECT_TRUE, which does not stop the test, and an empty script is
// returned so that nothing null is dereferenced. A caller that indexes commands() must therefore
// assert the size first.
ScenarioScript parseOk(const std::string& text) {
    std::string error;
    auto script = ScenarioScript::parse(text, "t.scenario", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : ScenarioScript{};
}

TEST(ScenarioScript, ReadsCommandsWithTheirArguments) {
    // Fifteen lines, of which the leading comment and the blank one yield no command, leave
    // thirteen. The checks below address commands by index, so a line inserted in the middle
    // shifts every later index.
    const auto script = parseOk(
        "# a play-through\n"
        "\n"
        "load ../scenes/demo.json   # the first scene\n"
        "dt 1/50\n"
        "key Space down\n"
        "axis \"Mouse X\" -0.5\n"
        "button \"/HUD/Play Button\"\n"
        "button #play # clicks the id, then a comment\n"
        "type /HUD/Name \"say \\\"hi\\\"\\n\"\n"
        "move /Car 1 -2.5 3e1\n"
        "set /Car Rigidbody.velocity [1, 2, 3]\n"
        "call /Mission Mission.Begin 3 0.5 true \"text\" Word #door\n"
        "seed 18446744073709551615\n"
        "expect no sound Coin\n"
        "expect pref Volume 0.75\n");
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].verb, ScriptVerb::Load);
    EXPECT_EQ(c[0].target, "../scenes/demo.json");
    EXPECT_EQ(c[0].line, 3);
    // The fraction 1/50 is worked out to 0.02 while parsing; the comparison in float precision
    // tolerates rounding in the division.
    EXPECT_FLOAT_EQ(c[1].number, 0.02);
    EXPECT_TRUE(c[2].flag);
    EXPECT_EQ(c[3].target, "Mouse X");
    EXPECT_DOUBLE_EQ(c[3].number, -0.5);
    EXPECT_EQ(c[4].target, "/HUD/Play Button");
    // The same line uses '#' twice: '#play' is kept as an id, while '# clicks the id, then a
    // comment' is dropped.
    EXPECT_EQ(c[5].target, "#play");
    // The C++ literal escapes once and the script once more: the parser sees \"hi\"\n inside the
    // quotes and turns it into real quotes and a newline.
    EXPECT_EQ(c[6].text, "say \"hi\"\n");
    EXPECT_EQ(c[7].vector, engine::Vec3(1, -2.5f, 30));
    // Rigidbody.velocity is split at the dot into a component and a member.
    EXPECT_EQ(c[8].component, "Rigidbody");
    EXPECT_EQ(c[8].member, "velocity");
    EXPECT_EQ(c[8].value.kind, ScriptValue::Kind::Json);
    // The spaces inside the brackets do not split the value: [1, 2, 3] arrives as one JSON array,
    // not as three arguments.
    EXPECT_EQ(c[8].value.json, nlohmann::json::array({1, 2, 3}));

    using K = ScriptValue::Kind;
    // One kind for each argument of the call line, in order: 3, 0.5, true, "text", Word and #door.
    // Quotes alone separate a Text from a Word.
    const std::vector<K> kinds = {K::Integer, K::Number, K::Bool, K::Text, K::Word, K::Reference};
    ASSERT_EQ(c[9].args.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(c[9].args[i].kind, kinds[i]) << "argument " << i;

    // The largest unsigned 64-bit number has to survive exactly; going through a double or a
    // signed integer would change it.
    EXPECT_EQ(c[10].integer, UINT64_MAX);
    EXPECT_EQ(c[11].verb, ScriptVerb::ExpectSound);
    // The word 'no' sets a flag and leaves the verb as ExpectSound, so code that handles
    // expectations has to look at both.
    EXPECT_TRUE(c[11].negated);
    EXPECT_EQ(c[12].value.kind, K::Number);
    EXPECT_TRUE(c[12].isExpectation());
    EXPECT_TRUE(script.loadsScenes());
}

TEST(ScenarioScript, ABadLineSaysWhereWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each entry is one bad line and its message without the file and line prefix. A bare token is
    // echoed in single quotes and a quoted one in its own double quotes, as with 'jump' and
    // "frames"; a quoted word is not accepted as a command. Some entries are well formed but out
    // of range: 1/0 has no value, 1e-300 is below 0.000001, 99999999999 exceeds 32 bits and 30
    // February does not exist. The full list of commands appears in the first two entries, so a
    // new command changes both.
    const Case cases[] = {
        {"jump 3",
         "expected a command (load, start, dt, frames, wait, key, tap, axis, button, toggle, slider, type, move, "
         "turn, velocity, show, hide, set, call, pref, seed, focus, quit, relaunch, clock, steer or expect), found "
         "'jump'"},
        {"\"frames\" 3",
         "expected a command (load, start, dt, frames, wait, key, tap, axis, button, toggle, slider, "
         "type, move, turn, velocity, show, hide, set, call, pref, seed, focus, quit, relaunch, clock, steer or "
         "expect), "
         "found \"frames\""},
        {"frames",
         "expected a number of frames after 'frames' (a whole number from 1 to 10000000), found the end of "
         "the line"},
        {"frames 0", "expected a number of frames after 'frames' (a whole number from 1 to 10000000), found '0'"},
        {"frames 2.5", "expected a number of frames after 'frames' (a whole number from 1 to 10000000), found '2.5'"},
        {"frames 10\"x\"", "expected a space before the opening '\"', found '10\"' run together"},
        {"dt 0", "expected a frame time in seconds after 'dt' (from 0.000001 to 1, like 0.02 or 1/60), found '0'"},
        {"dt 1/0", "expected a frame time in seconds after 'dt' (from 0.000001 to 1, like 0.02 or 1/60), found '1/0'"},
        {"dt 1e-300",
         "expected a frame time in seconds after 'dt' (from 0.000001 to 1, like 0.02 or 1/60), found "
         "'1e-300'"},
        {"wait -1", "expected a time in seconds after 'wait' (from 0 to 86400), found '-1'"},
        {"start first", "expected a build index after 'start' (0, 1, 2...), found 'first'"},
        {"key Space sideways", "expected down or up after the key name, found 'sideways'"},
        {"button HUD/Play", "expected an object path after 'button' (/Root/Child or #id), found 'HUD/Play'"},
        {"show /HUD//Play", "expected an object path after 'show' (/Root/Child or #id), found '/HUD//Play'"},
        {"hide /HUD/", "expected an object path after 'hide' (/Root/Child or #id), found '/HUD/'"},
        {"toggle /Options/Music maybe", "expected on or off after the path, found 'maybe'"},
        {"slider /Options/Volume loud", "expected a slider value after the path (a number), found 'loud'"},
        {"type /HUD/Name hello", "expected the quoted text to type after the path, found 'hello'"},
        {"type /HUD/Name \"open", "expected a closing '\"' for the text \"open\", found the end of the line"},
        {"type /HUD/Name \"a\\qb\"", "expected an escape \\\" \\\\ \\n \\t or \\r in a quoted text, found '\\q'"},
        {"type /HUD/Name \"a\"b", "expected a space after the quoted text \"a\", found 'b'"},
        {"move /Car 1 2", "expected the Z of X Y Z after the path (a number), found the end of the line"},
        {"turn /Car 1 up 3", "expected the Y of X Y Z after the path (a number), found 'up'"},
        {"set /Car speed 3", "expected Component.field after the path, found 'speed'"},
        {"set /Car Rigidbody. 3", "expected Component.field after the path, found 'Rigidbody.'"},
        {"set /Car Rigidbody.mass",
         "expected a value for Rigidbody.mass (a number, true, false, a quoted text, a "
         "word, an object path or JSON), found the end of the line"},
        {"set /Car Rigidbody.velocity [1, 2",
         "expected a closing bracket for the JSON value '[1, 2', found the end "
         "of the line"},
        {"set /Car Rigidbody.velocity [1,,2]",
         "expected valid JSON in a value for Rigidbody.velocity (a number, "
         "true, false, a quoted text, a word, an object path or JSON), found "
         "'[1,,2]'"},
        {"call /Car Drive", "expected Component.operation after the path, found 'Drive'"},
        {"pref Volume true", "expected a value for Volume (a whole number, a number or a text), found 'true'"},
        {"pref money nan", "expected a value for money (a whole number, a number or a text), found 'nan'"},
        {"pref Coins 99999999999",
         "expected a value for Coins (a whole number, a number or a text) (whole numbers "
         "fit in 32 bits), found '99999999999'"},
        {"seed -4", "expected a seed after 'seed' (a whole number from 0), found '-4'"},
        {"focus maybe", "expected gained or lost after 'focus', found 'maybe'"},
        {"quit now", "expected the end of the line, found 'now'"},
        {"relaunch 0", "expected the end of the line, found '0'"},
        {"clock stop", "expected set or advance after 'clock', found 'stop'"},
        {"clock set 2026-02-30T10:00",
         "expected a date and time after 'clock set' (like 2026-03-01T09:30:00Z), found "
         "'2026-02-30T10:00'"},
        {"clock advance tomorrow",
         "expected a time after 'clock advance' (seconds, or with d, h, m or s: 1d, -2h, "
         "90m; negative goes back), found 'tomorrow'"},
        {"steer Spot", "expected an object path after 'steer' (/Root/Child or #id), found 'Spot'"},
        {"steer #spot soon",
         "expected 'nearest', 'height', 'aim', 'within', 'for' or the end of the line after the path, found 'soon'"},
        {"steer /Car nearest soon",
         "expected 'height', 'aim', 'within', 'for' or the end of the line after 'nearest', found 'soon'"},
        {"steer /Car nearest for 0", "expected a time in seconds after 'for' (more than 0, at most 86400), found '0'"},
        {"steer #spot height", "expected a height in metres after 'height' (0 to 10000), found the end of the line"},
        {"steer #spot height -3", "expected a height in metres after 'height' (0 to 10000), found '-3'"},
        {"steer #spot aim soon", "expected 'within', 'for' or the end of the line after 'aim', found 'soon'"},
        {"steer #spot aim nearest", "expected 'within', 'for' or the end of the line after 'aim', found 'nearest'"},
        {"steer #spot height 20 within",
         "expected a time in seconds after 'within' (more than 0, at most 86400), found the end of the line"},
        {"steer #spot within 0", "expected a time in seconds after 'within' (more than 0, at most 86400), found '0'"},
        {"steer #spot within 5 6", "expected the end of the line, found '6'"},
        {"frames 3 4", "expected the end of the line, found '4'"},
        {"expect",
         "expected an expectation after 'expect' (text, active, exists, gone, pref, field, scene, "
         "timescale, log, event, sound, ad or no), found the end of the line"},
        {"expect visible /A",
         "expected an expectation after 'expect' (text, active, exists, gone, pref, field, "
         "scene, timescale, log, event, sound, ad or no), found 'visible'"},
        {"expect no text /A \"x\"", "expected log, event, sound or ad after 'expect no', found 'text'"},
        {"expect log Mission", "expected the quoted log line after 'expect log', found 'Mission'"},
        {"expect event", "expected the quoted event text after 'expect event', found the end of the line"},
        {"expect active /A yes", "expected true or false after the path, found 'yes'"},
        {"expect text /A", "expected the quoted text expected on /A, found the end of the line"},
        {"expect scene -1", "expected a build index after 'expect scene' (0, 1, 2...), found '-1'"},
        {"expect timescale fast", "expected a time scale after 'expect timescale' (a number from 0), found 'fast'"},
        {"expect field /A Text", "expected Component.field after the path, found 'Text'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::parse(c.line, "t.scenario", error)) << c.line;
        // Every case is parsed as a script of its own, hence the fixed line number 1 in the
        // prefix.
        EXPECT_EQ(error, std::string("t.scenario:1: ") + c.message) << c.line;
    }
}

TEST(ScenarioScript, TheErrorNamesTheLineItIsOnAfterCommentsAndBlankLines) {
    std::string error;
    // With Windows line endings, each \r\n must count as one line break and the \r must not stick
    // to the token. The comment, the blank line and the good 'frames 2' make the bad line the
    // fourth, and the echo is 'x' without a trailing \r.
    EXPECT_FALSE(ScenarioScript::parse("# setup\r\n\r\nframes 2\r\nframes x\r\nframes 1\r\n", "dir/t.scenario", error));
    EXPECT_EQ(error,
              "dir/t.scenario:4: expected a number of frames after 'frames' (a whole number from 1 to "
              "10000000), found 'x'");
}

TEST(ScenarioScript, AMissingFileIsOneClearError) {
    std::string error;
    EXPECT_FALSE(ScenarioScript::read("/nonexistent/dir/x.scenario", error));
    // No line number follows the path here, since no line was ever read.
    EXPECT_EQ(error, "/nonexistent/dir/x.scenario: expected a readable scenario script, found no such file");
}

TEST(ScenarioScript, OnlyARegularFileIsReadAsAScript) {
    engine::testing::TempDirectory dir;
    const auto fifo = dir.path() / "fifo.scenario";
    // Nobody opens the other end of this FIFO, so a plain blocking open for reading would wait
    // forever. The assertion stops the test if the FIFO could not be made, because the case below
    // would then meet a missing file instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // These paths exist, so checking for existence is not enough to refuse them. /dev/zero never
    // reaches an end of file, and reading it whole would not finish; the kind of file has to be
    // known before its content is read.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir.path(), "a directory"}, {fifo, "a FIFO"}, {"/dev/zero", "a character device"}};
    for (const auto& [file, found] : cases) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::read(file, error));
        EXPECT_EQ(error, file.string() + ": expected a readable scenario script, found " + found);
    }
}

TEST(ScenarioScript, AnErrorEchoesOnlyTheStartOfALongToken) {
    std::string error;
    EXPECT_FALSE(ScenarioScript::parse("frames " + std::string(1000000, '7'), "t.scenario", error));
    // The echo keeps the first 60 characters and then gives the full length in bytes, so a token
    // of a million digits still makes a short message. The closing quote comes after the byte
    // count.
    EXPECT_EQ(error,
              "t.scenario:1: expected a number of frames after 'frames' (a whole number from 1 to 10000000), "
              "found '" +
                  std::string(60, '7') + "... (1000000 bytes)'");
}

TEST(ScenarioScript, JsonNestedDeeperThanSceneFilesMayIsRefused) {
    std::string error;
    // Each '[' opens one level, so 160 of them reach exactly the deepest nesting allowed, and this
    // value must still parse.
    const std::string ok = std::string(160, '[') + std::string(160, ']');
    EXPECT_TRUE(ScenarioScript::parse("set /A B.c " + ok, "t.scenario", error)) << error;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The limit has to hold on each of these three routes to a JSON value: set, expect field and
    // an argument of call, here the second one. At 100000 levels, a parser that recursed once per
    // level could run out of stack before reporting anything. The same error string is passed each
    // time, so parse must replace its content rather than append to it.
    for (const std::string& line : {"set /A B.c " + deep, "expect field /A B.c " + deep, "call /A B.c 1 " + deep}) {
        EXPECT_FALSE(ScenarioScript::parse(line, "t.scenario", error));
        EXPECT_EQ(error, "t.scenario:1: expected a JSON value at most 160 levels deep, found more");
    }
}

}  // namespace
}  // namespace citygame
