/*
 * Writes a small scene file to the temporary directory and checks that SceneWarnings::of returns
 * one line, with file, object path and numbers, for the one barrier whose damage does not divide
 * its health.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/SceneWarnings.h"

using citygame::SceneWarnings;

TEST(SceneWarningsTest, ABarrierWhoseDamageDoesNotDivideItsHealthIsNamedAndTheOthersAreNot) {
    const auto dir = std::filesystem::temp_directory_path() / "citygame_scene_warnings";
    std::filesystem::create_directories(dir);
    const auto file = dir / "barriers.json";
    // Cracked and Sound set no totalHealth and get 100: 30 leaves a remainder of 10, while 20 fits
    // five times. Thick sets 150, which 50 divides.
    std::ofstream(file) << R"({"name": "t", "buildIndex": 0, "objects": [{"name": "Wall", "children": [
        {"name": "Cracked", "components": [{"type": "Barries", "damagerate": 30}]},
        {"name": "Sound", "components": [{"type": "Barries", "damagerate": 20}]},
        {"name": "Thick", "components": [{"type": "Barries", "damagerate": 50, "totalHealth": 150}]}]}]})";
    const auto lines = SceneWarnings::of(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], file.string() + R"(: warning: object "/Wall/Cracked": Barries.damagerate 30 does not divide )"
                                        "totalHealth 100: the barrier can never break");
    std::filesystem::remove_all(dir);
}
