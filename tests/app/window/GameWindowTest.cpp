/*
 * Drives the real game window without a person at it. One test changes the environment to see when
 * a window can open at all; the others write a scenario script to a temporary folder, step a small
 * window frame by frame and push an Escape key event in the middle. The script holds the
 * expectations, and finish() gives the result.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include <SDL.h>

#include <fstream>

#include "../../platform/TempDirectory.h"
#include "app/window/GameWindow.h"

namespace citygame {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment {
public:
    void set(const char* name, const char* value) {
        // The old value is copied at once, since setenv may invalidate the pointer from getenv. An
        // unset variable is kept as nullopt, apart from one set to empty text.
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Environment() {
        // Goes backwards because a name may be set twice: if SDL_VIDEODRIVER was x11, then
        // cleared, then dummy, the entries are x11 and nullopt, and x11 must be restored last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(GameWindow, WithoutADisplayOnlyOffscreenRunsOpen) {
    Environment env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    env.set("SDL_VIDEODRIVER", nullptr);
    WindowOptions window;
    auto missing = GameWindow::missingDisplay(window);
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are not set)");

    WindowOptions offscreen;
    // A fixed number of frames is what makes this run offscreen, so no display is needed.
    offscreen.frames = 1;
    EXPECT_FALSE(GameWindow::missingDisplay(offscreen));

    env.set("SDL_VIDEODRIVER", "dummy");
    EXPECT_FALSE(GameWindow::missingDisplay(window));
}

TEST(GameWindow, EscapePressesThePauseButtonOfThePlayScene) {
    engine::testing::TempDirectory dir;
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.frames = 30;
    options.script = dir.path() / "pause.scenario";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the window opens.
    std::ofstream(options.script) << "start 2\nexpect timescale 1\nframes 20\nexpect timescale 0\n";
    std::ostringstream out, err;
    GameWindow window(options, out, err);
    ASSERT_TRUE(window.open()) << err.str();
    for (int frame = 0; window.frame(); ++frame)
        if (frame == 5) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    EXPECT_EQ(window.finish(), 0) << err.str();
}

// While an ad covers the window, Escape is the phone's back button: it closes the ad and does not pause.
TEST(GameWindow, EscapeClosesTheAdThatCoversTheWindow) {
    engine::testing::TempDirectory dir;
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.frames = 30;
    options.script = dir.path() / "ad.scenario";
    // The script presses the pause button itself, after which the ad must be showing; Escape has
    // to arrive in the 20 frames between the two ad expectations.
    std::ofstream(options.script) << "start 0\nframes 1\nstart 2\nwait 2\nbutton /HUD/PauseButton\n"
                                     "expect ad \"primary interstitial shown\"\nframes 20\n"
                                     "expect ad \"primary interstitial closed\"\nexpect active /HUD/PauseMenu true\n";
    std::ostringstream out, err;
    GameWindow window(options, out, err);
    ASSERT_TRUE(window.open()) << err.str();
    for (int frame = 0; window.frame(); ++frame)
        if (frame == 10) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    // Shows at most the last 2000 characters of output; the size test keeps the subtraction from
    // wrapping when there are fewer.
    EXPECT_EQ(window.finish(), 0) << err.str()
                                  << out.str().substr(out.str().size() > 2000 ? out.str().size() - 2000 : 0);
}

}  // namespace
}  // namespace citygame
#endif
