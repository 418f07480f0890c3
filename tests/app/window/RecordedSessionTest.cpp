/*
 * Compares two runs of one session through their traces. DemoGameData first builds a small data
 * folder and points CITYGAME_DATA at it, and has to live through both runs. The window then runs
 * for a fixed number of frames while the test pushes SDL events between them, and finish() comes
 * before the recording is read. The recording is checked for some lines of text, parsed again and
 * given to a ScenarioRunner, whose trace must equal the window's character for character.
 */
#ifdef CITYGAME_HAS_WINDOW
// A session played through the window's own event handling, recorded, and replayed headless by the
// scenario runner: the replay goes through the same frames and writes the same trace.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "../../platform/TempDirectory.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/Trace.h"
#include "app/window/GameWindow.h"

namespace citygame {
namespace {

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// x and y are the position, dx and dy the step since the last event; the mouse axes come from the
// step.
void pushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void pushClick(engine::Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x), e.button.y = int(at.y);
    SDL_PushEvent(&e);
}

// Clicks the shown button of that name where the frame last drawn put it; false when there is none.
bool clickButton(GameWindow& window, const std::string& name) {
    for (const HudWidget& w : window.renderer().widgets())
        if (w.kind == HudWidget::Kind::Button && w.interactable && w.object && w.object->name() == name) {
            // Press and release go in as a pair at the same point, since a press released
            // elsewhere is no click.
            pushClick(w.rect.centre(), true);
            pushClick(w.rect.centre(), false);
            return true;
        }
    return false;
}

void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// The game's data folder for this test: the demo scene as scene 0, so the session has a beacon on a timed
// routine (log lines, sounds) and a HUD button whose presses are logged.
class DemoGameData {
public:
    explicit DemoGameData(const std::filesystem::path& dir) {
        const std::filesystem::path source = CITYGAME_SOURCE_DATA;
        // This copy also creates the scenes folder, which the two streams below need, as ofstream
        // creates no directories.
        copyFile(source / "demo" / "demo.json", dir / "scenes" / "start.json");
        std::ofstream(dir / "scenes" / "menu.json") << R"({"name": "menu", "buildIndex": 1, "objects": []})";
        std::ofstream(dir / "scenes" / "play.json") << R"({"name": "play", "buildIndex": 2, "objects": []})";
        copyFile(source / "window" / "styles.json", dir / "window" / "styles.json");
        // The old value is copied before the variable changes, and an unset one leaves saved_
        // empty so that the destructor clears the variable again.
        const char* old = std::getenv("CITYGAME_DATA");
        if (old) saved_ = old;
        ::setenv("CITYGAME_DATA", dir.c_str(), 1);
    }
    ~DemoGameData() {
        if (saved_) ::setenv("CITYGAME_DATA", saved_->c_str(), 1);
        else ::unsetenv("CITYGAME_DATA");
    }

private:
    std::optional<std::string> saved_;
};

TEST(RecordedSession, ReplaysHeadlessToTheSameTrace) {
    engine::testing::TempDirectory dir;
    DemoGameData data(dir.path() / "data");
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.frames = 400;
    options.seed = 11;
    options.record = dir.path() / "session.scenario";
    std::ostringstream windowTrace, err;
    int clicks = 0;
    {
        // The block ends the window's life before the recording is read and the replay starts, so
        // the two runs do not overlap.
        GameWindow window(options, windowTrace, err);
        ASSERT_TRUE(window.open()) << err.str();
        // What the player does, by frame: keys, mouse motion, and a click on whatever button the HUD shows.
        std::map<int, std::function<void()>> script = {
            {5, [] { pushKey(SDLK_w, true); }},
            {6, [] { pushMotion(160, 90, 12, -4); }},
            {20, [] { pushKey(SDLK_d, true); }},
            {30,
             [] {
                 pushKey(SDLK_w, false);
                 pushKey(SDLK_f, true);
             }},
            {31,
             [] {
                 pushKey(SDLK_f, false);
                 pushKey(SDLK_d, false);
             }},
        };
        // Events are pushed after a frame has run, so the window takes them up in a later call of
        // frame().
        for (int frame = 0; window.frame(); ++frame) {
            if (auto it = script.find(frame); it != script.end()) it->second();
            // clickButton relies on the widgets of the frame last drawn and adds 1 when it finds
            // the button, so both clicks landing makes 2.
            if (frame == 100 || frame == 250) clicks += clickButton(window, "Press Button");
        }
        ASSERT_EQ(window.finish(), 0) << err.str();
    }

    std::string error;
    auto recorded = ScenarioScript::read(options.record, error);
    ASSERT_TRUE(recorded) << error;
    std::ifstream in(options.record);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("seed 11\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey W down\naxis Vertical 1.0\n"), std::string::npos) << text;
    // The motion of 12 pixels, times 0.1, gives 1.2.
    EXPECT_NE(text.find("axis \"Mouse X\" 1.2"), std::string::npos) << text;
    EXPECT_EQ(clicks, 2);
    // The click is recorded as a press of the button and not as mouse coordinates, so the replay
    // needs no window.
    EXPECT_NE(text.find("\nbutton #press\n"), std::string::npos) << text;

    std::ostringstream replayTrace;
    Trace trace(replayTrace);
    ScenarioRunner runner(trace);
    // RunOptions keeps its defaults, so what the replay knows of the session, its seed included,
    // comes from the recorded file.
    ASSERT_EQ(runner.run(*recorded, RunOptions{}), 0) << runner.message();
    EXPECT_EQ(replayTrace.str(), windowTrace.str()) << "recording:\n" << text;
    // Two empty traces would be equal too, so these lines make sure that the button and the beacon
    // really took part.
    EXPECT_NE(windowTrace.str().find("info: Button pressed"), std::string::npos) << windowTrace.str();
    EXPECT_NE(windowTrace.str().find("info: Beacon on"), std::string::npos) << windowTrace.str();
}

TEST(RecordedSession, AScriptedSessionIsRecordedWithThePlayersOwnInputAndReplaysToTheSameTrace) {
    engine::testing::TempDirectory dir;
    DemoGameData data(dir.path() / "data");
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.frames = 300;
    options.seed = 5;
    options.script = dir.path() / "scripts" / "opening.scenario";
    std::filesystem::create_directories(options.script.parent_path());
    // Waits, taps and the script's own start run frames of their own; expectations are not part of a recording.
    std::ofstream(options.script) << "start 0\nframes 10\nkey D down\nwait 0.5\ntap F\nkey D up\n"
                                     "expect scene 0\nframes 40\n";
    options.record = dir.path() / "session.scenario";
    std::ostringstream windowTrace, err;
    int clicks = 0;
    {
        GameWindow window(options, windowTrace, err);
        ASSERT_TRUE(window.open()) << err.str();
        for (int frame = 0; window.frame(); ++frame) {
            // The player's W key and click come on top of the script's own input, and both have to
            // end up in one recording.
            if (frame == 60) pushKey(SDLK_w, true);
            if (frame == 120) pushKey(SDLK_w, false);
            if (frame == 150) clicks += clickButton(window, "Press Button");
        }
        ASSERT_EQ(window.finish(), 0) << err.str();
    }
    // Stops here if the button was not found, since the last check below counts on its press.
    ASSERT_EQ(clicks, 1);

    std::ifstream in(options.record);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Equal first and last positions mean that the start line is not written twice, once for the
    // session's opening and once for the script's own start.
    EXPECT_EQ(text.find("start 0\n"), text.rfind("start 0\n")) << text;
    // wait and tap are kept as commands and not spelled out as frames.
    EXPECT_NE(text.find("\nwait 0.5\ntap F\nkey D up\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("expect"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey W down\n"), std::string::npos) << text;
    std::string error;
    auto recorded = ScenarioScript::read(options.record, error);
    ASSERT_TRUE(recorded) << error;
    std::ostringstream replayTrace;
    Trace trace(replayTrace);
    ScenarioRunner runner(trace);
    ASSERT_EQ(runner.run(*recorded, RunOptions{}), 0) << runner.message();
    EXPECT_EQ(replayTrace.str(), windowTrace.str()) << "recording:\n" << text;
    EXPECT_NE(windowTrace.str().find("info: Button pressed"), std::string::npos) << windowTrace.str();
}

}  // namespace
}  // namespace citygame
#endif
