/*
 * Feeds a recorder commands stamped with frame numbers, checks the script text that comes out,
 * then parses it back to show that numbers and quoted paths survive.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioScript.h"
#include "app/window/SessionRecorder.h"

namespace citygame {
namespace {

TEST(SessionRecorder, WritesCommandsInTheirFramesAsAScriptTheRunnerReads) {
    SessionRecorder recorder(42, 1.f / 60.f, 0);
    recorder.note(0, "key W down");
    recorder.note(0, "axis Vertical 1.0");
    recorder.note(30, "button \"/Menu Canvas/Play\"");
    recorder.note(30, "key W up");
    // The last command came at frame 30, so a session of 100 frames closes with 100 - 30 = 70
    // frames.
    const std::string script = recorder.script(100);
    EXPECT_EQ(script.substr(script.find('\n') + 1),
              "seed 42\n"
              "dt 0.0166666675\n"
              "start 0\n"
              "key W down\n"
              "axis Vertical 1.0\n"
              "frames 30\n"
              "button \"/Menu Canvas/Play\"\n"
              "key W up\n"
              "frames 70\n");
    std::string error;
    auto parsed = ScenarioScript::parse(script, "recorded.scenario", error);
    ASSERT_TRUE(parsed) << error;
    // Nine significant digits bring a float back exactly, so 0.0166666675 parses to 1.f / 60.f;
    // index 1 is the dt line, after seed.
    EXPECT_EQ(float(parsed->commands()[1].number), 1.f / 60.f);
    EXPECT_EQ(parsed->commands()[6].target, "/Menu Canvas/Play");
}

}  // namespace
}  // namespace citygame
#endif
