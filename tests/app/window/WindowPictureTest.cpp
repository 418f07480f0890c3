#ifdef CITYGAME_HAS_WINDOW
// The menu and the play scene as the window draws them, against stored pictures. After a deliberate change
// of the scenes or the drawing, regenerate them with CITYGAME_UPDATE_GOLDEN=1 and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../../platform/TempDirectory.h"
#include "app/window/GameWindow.h"
#include "app/window/Picture.h"

namespace citygame {
namespace {

constexpr int kThreshold = 40;            // channel difference that makes a pixel differ
constexpr double kMostDifferent = 0.005;  // share of differing pixels allowed

struct Shot {
    const char* name;
    const char* script;
};

class WindowPicture : public ::testing::TestWithParam<Shot> {};

TEST_P(WindowPicture, MatchesTheStoredPicture) {
    const Shot& shot = GetParam();
    engine::testing::TempDirectory dir;
    const auto scriptFile = dir.path() / "shot.scenario";
    std::ofstream(scriptFile) << shot.script;

    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.frames = 40;
    options.seed = 1;
    options.script = scriptFile;
    options.screenshot = dir.path() / "shot.png";
    std::ostringstream out, err;
    ASSERT_EQ(GameWindow::play(options, out, err), 0) << err.str();

    std::string error;
    auto picture = Picture::load(options.screenshot, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width(), 320);
    ASSERT_EQ(picture->height(), 180);

    const auto golden = std::filesystem::path(CITYGAME_TEST_DIR) / "app" / "golden" / (std::string(shot.name) + ".png");
    if (const char* update = std::getenv("CITYGAME_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(picture->save(golden, error)) << error;
        GTEST_SKIP() << "stored " << golden;
    }
    auto expected = Picture::load(golden, error);
    ASSERT_TRUE(expected) << error << " (make it with CITYGAME_UPDATE_GOLDEN=1)";
    const auto difference = picture->compare(*expected, kThreshold);
    ASSERT_TRUE(difference.sameSize);
    if (difference.differentPixelShare > kMostDifferent) {
        const auto drawn =
            std::filesystem::temp_directory_path() / ("citygame-" + std::string(shot.name) + "-drawn.png");
        picture->save(drawn, error);
        ADD_FAILURE() << difference.differentPixelShare * 100 << "% of the pixels differ from " << golden
                      << " (mean error " << difference.meanError << "); the picture drawn is " << drawn;
    }
    // A picture that is all one colour would match nothing useful: the scene shows something.
    const auto& pixels = picture->pixels();
    bool varied = false;
    for (std::size_t i = 4; i < pixels.size() && !varied; i += 4)
        varied = pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2];
    EXPECT_TRUE(varied);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowPicture, ::testing::Values(Shot{"menu", "start 1\n"}, Shot{"play", "start 2\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace citygame
#endif
