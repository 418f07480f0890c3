// Golden paths prove what a player can reach: each starts at the start scene and uses only what a player can
// do (and the steering, relaunch and wall-clock commands that stand for the player and for time passing).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ScenarioScript.h"

namespace citygame {
namespace {

bool playerCanDo(ScriptVerb verb) {
    using V = ScriptVerb;
    switch (verb) {
        case V::Load:
        case V::Move:
        case V::Turn:
        case V::Velocity:
        case V::Show:
        case V::Hide:
        case V::Set:
        case V::Call:
        case V::Pref:
        case V::Seed:
            return false;
        default:
            return true;
    }
}

TEST(GoldenPaths, StartAtTheStartSceneAndUseOnlyWhatAPlayerCanDo) {
    const auto folder = std::filesystem::path(CITYGAME_TEST_DIR) / "playthroughs";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".scenario") continue;
        std::string error;
        auto script = ScenarioScript::read(entry.path(), error);
        ASSERT_TRUE(script) << error;
        const auto& commands = script->commands();
        ASSERT_FALSE(commands.empty()) << entry.path();
        const ScriptCommand& first = commands.front();
        EXPECT_TRUE(first.verb == ScriptVerb::Start && first.integer == 0)
            << entry.path() << ":" << first.line << ": a golden path begins with `start 0`, found `" << first.source
            << "`";
        for (const ScriptCommand& command : commands)
            EXPECT_TRUE(playerCanDo(command.verb))
                << entry.path() << ":" << command.line << ": not something a player can do: `" << command.source << "`";
    }
}

}  // namespace
}  // namespace citygame
