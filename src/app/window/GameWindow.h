#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/ScenarioScript.h"
#include "app/Trace.h"
#include "app/window/FrameRenderer.h"
#include "app/window/HudPointer.h"
#include "app/window/InputMapper.h"
#include "app/window/PlaySession.h"
#include "app/window/SessionRecorder.h"
#include "app/window/SoundMixer.h"
#include "app/window/WindowOptions.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
union SDL_Event;

namespace citygame {

// The game in a window (or offscreen): SDL events become scenario commands for the play session, each
// frame is drawn with the software renderer into a picture that goes to the window, a screenshot or both.
class GameWindow {
public:
    GameWindow(const WindowOptions& options, std::ostream& out, std::ostream& err);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Why no window can be opened here (no display), or nothing when one can.
    static std::optional<std::string> missingDisplay(const WindowOptions& options);
    // Opens, plays until the window closes or the frames are done, and returns the exit code.
    static int play(const WindowOptions& options, std::ostream& out, std::ostream& err);

    // The steps of play(), for tests that push their own SDL events in between.
    bool open();
    // One frame: events, commands, the game's frame, the drawing. False once the session is over.
    bool frame();
    // Writes the screenshot and the recording; returns the exit code.
    int finish();

    PlaySession& session() { return *session_; }
    FrameRenderer& renderer() { return *renderer_; }
    SDL_Surface* canvas() const { return canvas_; }

private:
    void handle(const SDL_Event& event, std::vector<std::string>& commands);
    bool windowKey(const SDL_Event& event, std::vector<std::string>& commands);
    bool adTakes(const SDL_Event& event, std::vector<std::string>& commands);
    bool makeCanvas(int width, int height);
    void present();
    void pressShortcut(const std::string& key, std::vector<std::string>& commands);
    // Hands the addresses the game opened this frame to the desktop (web addresses only, never offscreen).
    void openNewAddresses();

    WindowOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    Trace trace_;
    std::optional<ScenarioScript> script_;
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<FrameRenderer> renderer_;
    InputMapper input_;
    HudPointer pointer_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* softwareRenderer_ = nullptr;
    bool sdlStarted_ = false;
    bool closing_ = false;
    bool legend_ = false, debug_ = false;
    std::uint64_t framesDone_ = 0;
    double frameMilliseconds_ = 0;
    std::string notice_;
    std::uint64_t noticeUntil_ = 0;
    std::unique_ptr<SoundMixer> sound_;  // empty: silent
    std::string soundCaption_;           // the last sound started is named in the status line
    std::uint64_t soundUntil_ = 0;
    int soundListener_ = 0;
    int analyticsListener_ = 0;
    std::size_t addressesSeen_ = 0;
    int code_ = 0;
};

}  // namespace citygame
