/*
 * Runs short scenario scripts through ScenarioRunner and checks the exit code, the closing message
 * and the trace. The fixture writes a probe scene and the script to a temporary directory, reads
 * the script back and runs it; RunnerProbe is the component that the scripts poke. Exit code 0
 * means the script passed, 1 that an expectation or action failed, and 2 that the script itself is
 * wrong. Most behaviour is covered by a table of cases, and the tests after it cover what needs
 * more than one run or a look at the files.
 */
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../platform/TempDirectory.h"
#include "app/Trace.h"
#include "platform/ads/AdLog.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"
#include "platform/scene/Describe.h"
#include "platform/storage/AppServices.h"

// A component the runner's tests drive: it logs, reports events, counts and throws on request, and says
// when the space key goes down or up and when the Fire1 button goes down.
class RunnerProbe : public engine::Component {
public:
    // Set per object, by the scene file or by scripts.
    int count = 0;
    // Shared by all probes and across runs in one process, which lets a test see whether a run
    // starts with fresh statics.
    static int runs;

    void start() { engine::Log::info("probe " + gameObject().name() + " started"); }
    void update() {
        // Input is told on the change and not while held, so a key held for three frames logs one
        // down.
        if (engine::Input::getKeyDown("Space")) engine::Log::info("Space down");
        if (engine::Input::getKeyUp("Space")) engine::Log::info("Space up");
        if (engine::Input::getButtonDown("Fire1")) engine::Log::info("Fire1 down");
    }
    void Say(std::string text) { engine::Log::info(text); }
    void Report(std::string text) { engine::Analytics::designEvent(text); }
    void Add(int amount) { count += amount; }
    // The runner has to turn this exception into a failed run that quotes its text.
    void Explode() { throw std::runtime_error("boom"); }
    void Open(std::string url) { engine::App::openURL(std::move(url)); }
    void ShowAd(std::string placement) { engine::AdLog::record("primary", "interstitial", "shown at " + placement); }
};
int RunnerProbe::runs = 0;

// Makes the probe known to scene files and scripts under these names. The order of the operations
// shows in the message for an unknown one, which a case below compares, so a new operation must be
// added there too.
DESCRIBE_COMPONENT(RunnerProbe) {
    engine::describe<RunnerProbe>("RunnerProbe")
        .field("count", &RunnerProbe::count)
        .staticField("runs", &RunnerProbe::runs)
        .op("Say", &RunnerProbe::Say)
        .op("Report", &RunnerProbe::Report)
        .op("Add", &RunnerProbe::Add)
        .op("Explode", &RunnerProbe::Explode)
        .op("Open", &RunnerProbe::Open)
        .op("ShowAd", &RunnerProbe::ShowAd);
}
// Hooks the static into the engine's reset; without it a value set in one run would still be there
// in the next.
RESET_STATICS(RunnerProbe) { RunnerProbe::runs = 0; }

namespace citygame {
namespace {

// The count of 2 differs from the default of 0, so reading it proves the file's value was applied.
// Hidden starts inactive for the lookups of inactive objects, and OK has a click binding that ends
// in a log line of the probe.
const char* const kProbeScene = R"({
  "name": "probe", "buildIndex": 0,
  "objects": [
    {"id": "probe", "name": "Probe", "components": [{"type": "RunnerProbe", "count": 2}],
     "children": [{"id": "hidden", "name": "Hidden", "active": false}]},
    {"id": "ok", "name": "OK", "components": [
      {"type": "Button", "onClick": [{"target": {"ref": "probe"}, "call": "RunnerProbe.Say", "args": ["clicked"]}]}]}
  ]
})";

// Every script starts with the probe scene loaded and one frame run.
const char* const kPrelude = "load probe.json\nstart 0\nframes 1\n";

// Gives each test its own directory, trace text and message. The scene lies beside the script, so
// scripts load it by its bare name.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { write("probe.json", kProbeScene); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    std::string scriptPath() const { return (dir.path() / "t.scenario").string(); }

    // Writes text as the script and runs it. A script that cannot be read gives 2, the same code
    // as the runner's script errors, and its error becomes the message, so callers need not tell
    // the two apart.
    int run(const std::string& text, RunOptions options = {}) {
        write("t.scenario", text);
        std::string error;
        auto script = ScenarioScript::read(dir.path() / "t.scenario", error);
        if (!script) {
            message = error;
            return 2;
        }
        // Cleared so that after several runs in one test the text is that of the last.
        traceOut.str("");
        // Declared before the runner, which is built on it, so it also outlives it.
        Trace trace(traceOut);
        ScenarioRunner runner(trace);
        const int code = runner.run(*script, options);
        message = runner.message();
        return code;
    }

    engine::testing::TempDirectory dir;
    std::ostringstream traceOut;
    std::string message;
};

TEST_F(ScenarioRunnerTest, AFailedExpectationStopsTheRunWithTheLineWhatWasExpectedAndWhatWasFound) {
    EXPECT_EQ(run("load probe.json\nstart 0\nexpect field /Probe RunnerProbe.count 3\nframes 1\n"), 1);
    EXPECT_EQ(message, scriptPath() +
                           ":3: expect field /Probe RunnerProbe.count 3\n"
                           "  expected: RunnerProbe.count = 3\n"
                           "  found:    RunnerProbe.count = the number 2");
    // The probe logs from start, which is first called in a frame, so this word would betray one.
    EXPECT_EQ(traceOut.str().find("started"), std::string::npos) << "no frame runs after the failure";
}

struct RunCase {
    // Becomes the test's name, so it must be unique and made of letters, digits and underscores.
    const char* name;
    const char* script;  // after the prelude
    int code;
    const char* message;  // a part of the message (for 1 and 2)
};

// Found by GoogleTest by its name and argument; failures then show the case's name instead of its
// raw bytes.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class ScenarioRunnerCases : public ScenarioRunnerTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScenarioRunnerCases, EndsAsExpected) {
    const RunCase& c = GetParam();
    EXPECT_EQ(run(std::string(kPrelude) + c.script), c.code) << message;
    // A passing case has no message to compare, so its empty text is left alone.
    if (c.code != 0) {
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Positions in the messages count the prelude: ":5:" is a case's second line. A tap runs one frame
// by itself, so its down is logged without a frames command, and its up comes in the next frame.
// Fields compare by value, so 7 equals 7.0, while settings compare by type as well, so 5 is not
// "5". In the last case 86400 seconds at 0.000001 would be 86,400,000,000 frames, far over the
// limit of 10,000,000.
const RunCase kRunCases[] = {
    // expect log|event consume their matches in order; expect no looks over the same span
    {"logsAreMatchedOnceEach",
     "call /Probe RunnerProbe.Say \"A\"\ncall /Probe RunnerProbe.Say \"A\"\n"
     "expect log \"A\"\nexpect log \"A\"\nexpect no log \"A\"\n",
     0, ""},
    {"aConsumedLogDoesNotMatchAgain", "call /Probe RunnerProbe.Say \"A\"\nexpect log \"A\"\nexpect log \"A\"\n", 1,
     "  expected: the log line \"A\" since the last one matched\n  found:    nothing; it came at frame 1, before"},
    {"logsAreMatchedInOrder",
     "call /Probe RunnerProbe.Say \"A\"\ncall /Probe RunnerProbe.Say \"B\"\nexpect log \"B\"\nexpect log \"A\"\n", 1,
     "it came at frame 1, before the last one matched"},
    {"theFailureListsWhatWasWritten", "call /Probe RunnerProbe.Say \"B\"\nexpect log \"A\"\n", 1,
     "found:    \"probe Probe started\" (frame 1), \"B\" (frame 1)"},
    {"expectNoLogFailsOnAMatch", "call /Probe RunnerProbe.Say \"A\"\nexpect no log \"A\"\n", 1,
     ":5: expect no log \"A\"\n  expected: no log line \"A\" since the start\n  found:    it at frame 1"},
    {"expectNoLogLooksOnlyAfterTheLastMatch",
     "call /Probe RunnerProbe.Say \"A\"\nexpect log \"A\"\nframes 1\nexpect no log \"A\"\n", 0, ""},
    {"startCallbacksLogInTheFirstFrame", "expect log \"probe Probe started\"\n", 0, ""},
    {"eventsAreConsumedToo",
     "call /Probe RunnerProbe.Report \"Door:Open\"\nexpect event \"Door:Open\"\nexpect no event \"Door:Open\"\n", 0,
     ""},
    {"anEventIsNotALogLine", "call /Probe RunnerProbe.Report \"Door:Open\"\nexpect log \"Door:Open\"\n", 1,
     "expected: the log line \"Door:Open\""},
    // objects by path and id, inactive ones included
    {"pathsAndIdsFindInactiveObjects",
     "expect exists /Probe/Hidden\nexpect active #hidden false\nhide /Probe\nexpect active #probe false\n"
     "expect exists /Probe/Hidden\nshow /Probe/Hidden\nexpect active /Probe/Hidden true\n",
     0, ""},
    {"aMissingObjectSaysHowFarThePathGoes", "move /Probe/Gone 1 2 3\n", 1,
     "  expected: an object at /Probe/Gone\n  found:    /Probe has no child named 'Gone'"},
    {"anUnknownIdIsNamed", "expect exists #nobody\n", 1, "found:    no object with the id 'nobody'"},
    {"goneFailsWhileTheObjectIsThere", "expect gone #hidden\n", 1, "found:    it there, inactive"},
    // input and controls
    {"tapHoldsAKeyForOneFrame",
     "tap Space\nexpect log \"Space down\"\nexpect no log \"Space up\"\nframes 1\n"
     "expect log \"Space up\"\n",
     0, ""},
    {"aHeldKeyIsDownInOneFrameOnly",
     "key Space down\nframes 3\nexpect log \"Space down\"\nexpect no log \"Space down\"\nkey Space up\nframes 1\n"
     "expect log \"Space up\"\n",
     0, ""},
    {"keyCommandsHoldInputButtonsToo", "tap Fire1\nexpect log \"Fire1 down\"\n", 0, ""},
    {"aClickReachesTheBindingOfTheSceneFile", "button /OK\nexpect log \"clicked\"\n", 0, ""},
    {"aHiddenButtonCannotBeClicked", "hide /OK\nbutton #ok\n", 1,
     "  expected: a shown Button at #ok\n  found:    it hidden (inactive in the hierarchy)"},
    {"aButtonThatIsNotInteractableRefusesTheClick", "set /OK Button.interactable false\nbutton /OK\n", 1,
     "  expected: a Button at /OK that takes the click\n  found:    it not interactable or disabled"},
    {"aControlOfAnotherKindIsAFailure", "toggle /OK on\n", 1,
     "  expected: a Toggle on /OK or below it\n  found:    only Button on /OK"},
    // fields and operations through the registry
    {"fieldsAreSetAndCheckedThroughTheRegistry",
     "expect field /Probe RunnerProbe.count 2\ncall /Probe RunnerProbe.Add 3\nexpect field #probe RunnerProbe.count 5\n"
     "set /Probe RunnerProbe.count 7\nexpect field /Probe RunnerProbe.count 7.0\n"
     "set /Probe RunnerProbe.runs 4\nexpect field /Probe RunnerProbe.runs 4\n",
     0, ""},
    {"anOperationThatThrowsFailsTheRun", "call /Probe RunnerProbe.Explode\n", 1,
     "  expected: RunnerProbe.Explode to run\n  found:    it threw: boom"},
    {"aComponentTheObjectLacksIsAFailure", "call /Probe/Hidden RunnerProbe.Add 1\n", 1,
     "  expected: a RunnerProbe on /Probe/Hidden\n  found:    no components on /Probe/Hidden"},
    {"anUnknownComponentTypeIsAScriptError", "call /Probe Nope.Say \"x\"\n", 2,
     ":4: expected a registered component type, found 'Nope'"},
    {"anUnknownOperationListsTheKnownOnes", "call /Probe RunnerProbe.Shout\n", 2,
     "expected an operation of RunnerProbe (Say, Report, Add, Explode, Open, ShowAd), found 'Shout'"},
    {"aCallNeedsExactlyItsArguments", "call /Probe RunnerProbe.Add 1 2\n", 2,
     "expected RunnerProbe.Add with 1 argument(s), found 2"},
    {"aWrongArgumentIsAScriptError", "call /Probe RunnerProbe.Add \"three\"\n", 2, "argument 1: unexpected \"three\""},
    {"aWrongFieldValueIsAScriptError", "set /Probe RunnerProbe.count \"many\"\n", 2, "expected a whole number"},
    {"anUnknownFieldListsTheKnownOnes", "expect field /Probe RunnerProbe.total 1\n", 2, "found 'total'"},
    {"anUnregisteredSceneIsAScriptError", "start 5\n", 2, "expected a registered build index (0 to 0), found 5"},
    // settings, time and scenes
    {"prefsAreWrittenAndReadWithTheirType",
     "pref Coins 5\npref Volume 0.5\npref Name \"Ann\"\nexpect pref Coins 5\nexpect pref Volume 0.5\n"
     "expect pref Name \"Ann\"\n",
     0, ""},
    {"aPrefOfAnotherTypeDoesNotMatch", "pref Coins 5\nexpect pref Coins \"5\"\n", 1,
     "  expected: Coins = \"5\"\n  found:    Coins = 5 (whole number)"},
    {"anUnsetPrefSaysSo", "expect pref Coins 0\n", 1, "found:    Coins = no value"},
    {"timescaleAndSceneAreChecked", "expect timescale 1\nexpect scene 0\nexpect scene 1\n", 1,
     "  expected: scene 1\n  found:    scene 0 (probe)"},
    // a wait runs no more frames than `frames` may
    {"aWaitOfTooManyFramesIsRefused", "dt 0.000001\nwait 86400\n", 2,
     "expected a wait of at most 10000000 frames, found 86400 seconds at a frame time of 1e-06 seconds"},
};

// Uses each case's name in place of an index, so one case can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioRunnerCases, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioRunnerTest, WaitRunsFramesUntilThatMuchRealTimeHasPassed) {
    struct Case {
        const char* dt;
        const char* wait;
        int frames;
    };
    // Rounding must not add a frame: ten times 0.1 added up in doubles falls just short of 1, and
    // a plain loop would run an eleventh. 0.7 goes into 1.4 exactly twice, 1/60 is read as a
    // fraction, and a wait of 0 runs nothing.
    for (const Case& c : {Case{"0.1", "1", 10}, Case{"1/60", "1", 60}, Case{"0.7", "1.4", 2}, Case{"0.25", "0", 0}}) {
        EXPECT_EQ(run(std::string("load probe.json\ndt ") + c.dt + "\nwait " + c.wait + "\n"), 0) << message;
        // The frame count is read from the closing message, which a passing run gives as well.
        EXPECT_NE(message.find("over " + std::to_string(c.frames) + " frame(s)"), std::string::npos)
            << "dt " << c.dt << " wait " << c.wait << ": " << message;
    }
}

TEST_F(ScenarioRunnerTest, TheTraceHasOneStampedLinePerThingThatHappenedOnTheConsoleAndInTheFile) {
    const auto traceFile = dir.path() / "trace.txt";
    // The prelude and this extra frame make two, so all the calls are stamped with frame 2.
    write("t.scenario", std::string(kPrelude) +
                            "frames 1\ncall /Probe RunnerProbe.Report \"Door:Open\"\n"
                            "call /Probe RunnerProbe.Open \"https://example.com/more\"\n"
                            "call /Probe RunnerProbe.ShowAd \"GameOver\"\nquit\n");
    std::string error;
    auto script = ScenarioScript::read(dir.path() / "t.scenario", error);
    ASSERT_TRUE(script) << error;
    Trace trace(traceOut);
    // Opened before the run, because the file must hold the same text as the console from the
    // first line on.
    ASSERT_TRUE(trace.openFile(traceFile, error)) << error;
    ScenarioRunner runner(trace);
    EXPECT_EQ(runner.run(*script, {}), 0) << runner.message();
    // Stamps are game time at 1/60 second a frame: 1/60 shows as 0.017 and 2/60 as 0.033. The
    // scene loads before any frame, hence frame 0. Opening a link gives two lines, one for the log
    // entry and one for the link itself, and lines in one frame keep the order in which things
    // happened.
    const std::string expected =
        "[frame 0 t=0.000] scene: probe (0)\n"
        "[frame 1 t=0.017] info: probe Probe started\n"
        "[frame 2 t=0.033] event: design Door:Open\n"
        "[frame 2 t=0.033] info: Open URL: https://example.com/more\n"
        "[frame 2 t=0.033] url: https://example.com/more\n"
        "[frame 2 t=0.033] ad: primary interstitial shown at GameOver\n"
        "[frame 2 t=0.033] app: quit\n";
    EXPECT_EQ(traceOut.str(), expected);
    trace.stopListening();
    std::ifstream in(traceFile);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), expected);
}

TEST_F(ScenarioRunnerTest, RunsKeepTheirSettingsInTheirOwnDataDirectory) {
    // The data directory belongs to the whole process, so a run must put it back when it ends, as
    // the last check confirms.
    const auto before = engine::App::dataDirectory();
    const auto saves = dir.path() / "saves";
    EXPECT_EQ(run("load probe.json\npref Coins 5\n", RunOptions{std::nullopt, saves}), 0) << message;
    EXPECT_TRUE(std::filesystem::exists(saves / "settings.db"));
    // A second run on the same directory finds the setting, so it went to disk and did not just
    // stay in memory.
    EXPECT_EQ(run("load probe.json\nexpect pref Coins 5\n", RunOptions{std::nullopt, saves}), 0) << message;
    EXPECT_EQ(run("load probe.json\nexpect pref Coins 5\n"), 1)
        << "without a data directory each run starts with fresh settings";
    EXPECT_EQ(engine::App::dataDirectory(), before);
}

TEST_F(ScenarioRunnerTest, ASettingsStoreMovedAsideIsToldOnTheTraceAndTheConsole) {
    const auto saves = dir.path() / "saves";
    std::filesystem::create_directories(saves);
    // Three thousand letters are no database, so the store cannot be opened as one. The run must
    // still end with 0: the bad file is moved aside and the run goes on.
    std::ofstream(saves / "settings.db", std::ios::binary) << std::string(3000, 'x');
    std::ostringstream problems;
    EXPECT_EQ(run("load probe.json\nframes 1\n", RunOptions{std::nullopt, saves, &problems}), 0) << message;
    // The number is the first one, as nothing had been moved aside in this directory before.
    const std::string told = "moved it to '" + (saves / "settings.db.corrupt-1").string() + "'";
    EXPECT_NE(problems.str().find(told), std::string::npos) << problems.str();
    // The settings are opened before the scene is loaded, so the error is stamped with frame 0.
    EXPECT_NE(traceOut.str().find("[frame 0 t=0.000] error: Settings store"), std::string::npos) << traceOut.str();
    EXPECT_NE(traceOut.str().find(told), std::string::npos) << traceOut.str();
}

TEST_F(ScenarioRunnerTest, EachRunStartsWithTheGameStaticsAtTheirStartValues) {
    // The first run leaves 4 in the static. The second, in the same process, must read 0 again, or
    // the result of a script would depend on those run before it.
    EXPECT_EQ(run(std::string(kPrelude) + "set /Probe RunnerProbe.runs 4\n"), 0) << message;
    EXPECT_EQ(run(std::string(kPrelude) + "expect field /Probe RunnerProbe.runs 0\n"), 0) << message;
}

TEST_F(ScenarioRunnerTest, ABadSceneFileIsAScriptErrorNamingTheFile) {
    // The file is valid JSON and fails on its unknown component type, so the error comes from
    // building the scene and not from parsing the text.
    write("broken.json", "{\"name\": \"broken\", \"objects\": [ {\"components\": [{\"type\": \"NoSuchThing\"}]} ]}");
    EXPECT_EQ(run("load broken.json\n"), 2);
    // rfind from position 0 tests how the message starts: first the script and its line, then the
    // path of the scene file at fault.
    EXPECT_EQ(message.rfind(scriptPath() + ":1: " + (dir.path() / "broken.json").string(), 0), 0u) << message;
    EXPECT_NE(message.find("NoSuchThing"), std::string::npos) << message;
}

}  // namespace
}  // namespace citygame
