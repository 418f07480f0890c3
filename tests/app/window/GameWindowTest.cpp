#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/window/GameWindow.h"

namespace citygame {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Environment() {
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
    offscreen.frames = 1;
    EXPECT_FALSE(GameWindow::missingDisplay(offscreen));

    env.set("SDL_VIDEODRIVER", "dummy");
    EXPECT_FALSE(GameWindow::missingDisplay(window));
}

TEST(GameWindow, RefusesToRecordAScriptedSession) {
    WindowOptions options;
    options.frames = 1;
    options.script = "a.scenario";
    options.record = "b.scenario";
    std::ostringstream out, err;
    EXPECT_EQ(GameWindow::play(options, out, err), 2);
    EXPECT_EQ(err.str(), "citygame play: expected either --record or --script, found both\n");
}

}  // namespace
}  // namespace citygame
#endif
