// The steering command plays a person at the keys: it walks the on-foot character by its axes alone and says
// clearly when the target was not reached.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../platform/TempDirectory.h"
#include "app/ScenarioRunner.h"
#include "app/Trace.h"

namespace citygame {
namespace {

const char* const kWalkScene = R"({
  "name": "walk", "buildIndex": 0,
  "objects": [
    {"id": "walker", "name": "Walker", "components": [
      {"type": "OnFootUserControl"}, {"type": "OnFootCharacter", "moveSpeed": 4}]},
    {"id": "flag", "name": "Flag", "position": [6, 0, -8]},
    {"id": "far", "name": "Far", "position": [0, 0, 400]},
    {"id": "hidden", "name": "Hidden", "active": false},
    {"name": "Post", "position": [0, 0, 40]},
    {"name": "Post", "position": [3, 0, 4]},
    {"name": "Post", "position": [-2, 0, 3], "active": false}
  ]
})";

class SteeringTest : public ::testing::Test {
protected:
    int run(const std::string& body) {
        std::ofstream(dir.path() / "walk.json", std::ios::binary) << kWalkScene;
        std::ofstream(dir.path() / "t.scenario", std::ios::binary) << "load walk.json\nstart 0\n" << body;
        std::string error;
        auto script = ScenarioScript::read(dir.path() / "t.scenario", error);
        if (!script) {
            message = error;
            return 2;
        }
        std::ostringstream out;
        Trace trace(out);
        ScenarioRunner runner(trace);
        const int code = runner.run(*script, {});
        message = runner.message();
        return code;
    }

    engine::testing::TempDirectory dir;
    std::string message;
};

TEST_F(SteeringTest, WalksToTheTargetByTheAxesAndLetsGoThere) {
    // 10 m at 4 m/s: there in about 2.5 s. Had the axes stayed held, half a second more would carry the
    // walker 2 m past the flag, out of reach for the second steer, which gets one frame.
    EXPECT_EQ(run("steer #flag within 3\nframes 30\nsteer #flag within 1/60\n"), 0) << message;
}

TEST_F(SteeringTest, ATargetNotReachedInTimeFailsNamingItAndTheDistanceLeft) {
    EXPECT_EQ(run("steer #far within 2\n"), 1);
    EXPECT_NE(message.find("steer #far within 2"), std::string::npos) << message;
    EXPECT_NE(message.find("expected: to reach #far within 2 s"), std::string::npos) << message;
    EXPECT_NE(message.find("found:    the player still 392.0 m away from it"), std::string::npos) << message;
}

TEST_F(SteeringTest, AHiddenTargetOrNothingToSteerFails) {
    EXPECT_EQ(run("steer #hidden\n"), 1);
    EXPECT_NE(message.find("a shown object at #hidden to steer to"), std::string::npos) << message;
    EXPECT_EQ(run("set /Walker OnFootUserControl.enabled false\nsteer #flag within 1\n"), 1);
    EXPECT_NE(message.find("nothing the player controls"), std::string::npos) << message;
}

TEST_F(SteeringTest, NearestPicksTheClosestShownObjectOfThePathAndForSteersAWhileWithoutFailing) {
    // The first Post is 40 m off, out of reach in 3 s; the nearest shown one is 5 m off (the hidden one nearer).
    EXPECT_EQ(run("steer /Post within 3\n"), 1);
    EXPECT_EQ(run("steer /Post nearest within 3\n"), 0) << message;
    // Two seconds toward the far target: let go on time, no failure; with the second steer the walker has
    // come 12 m nearer in all.
    EXPECT_EQ(run("steer #far for 2\nsteer #far within 1\n"), 1);
    EXPECT_NE(message.find("steer #far within 1"), std::string::npos) << message;
    EXPECT_NE(message.find("the player still 388.0 m away"), std::string::npos) << message;
    // Controls taken away on the way (a scene walks the character itself) end it quietly.
    EXPECT_EQ(run("set /Walker OnFootUserControl.enabled false\nsteer #flag for 1\n"), 0) << message;
}

}  // namespace
}  // namespace citygame
