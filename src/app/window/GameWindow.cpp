/*
 * Runs a play session behind a desktop window or offscreen, turning input events into text
 * commands that the session performs. A frame collects the commands, performs them, advances the
 * game by one step and then draws or merely lays out the result. Drawing goes to a memory canvas
 * that is copied to the window, so screenshots work without a display. Opening must succeed before
 * frames are run, and the finishing step turns the session's outcome into an exit code and writes
 * the requested files. The renderer is replaced whenever the canvas is, so the listeners reach it
 * through the window object instead of keeping a pointer to it.
 */
#include "app/window/GameWindow.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

#include "app/ExitCode.h"
#include "app/GameRegistration.h"
#include "app/window/AdOverlay.h"
#include "app/window/DesktopLink.h"
#include "app/window/Picture.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/AppServices.h"

namespace citygame {

namespace {

constexpr float kFrameTime = 1.f / 60.f;
// Messages last by frame count, not by clock: 180 frames are 3 seconds at 60 frames a second.
constexpr std::uint64_t kNoticeFrames = 180;

// A variable that is set but empty counts as not set.
bool hasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

GameWindow::GameWindow(const WindowOptions& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), trace_(out) {}

// Takes things down in reverse order of dependence. The listeners go first because they call into
// this object and its renderer; the frame renderer goes before the SDL renderer it draws with, and
// that before its canvas. Each step checks that its part exists, since opening may have stopped
// halfway.
GameWindow::~GameWindow() {
    if (soundListener_) engine::SoundLog::removeListener(soundListener_);
    if (analyticsListener_) engine::Analytics::removeListener(analyticsListener_);
    sound_.reset();
    renderer_.reset();
    if (softwareRenderer_) SDL_DestroyRenderer(softwareRenderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (window_) SDL_DestroyWindow(window_);
    session_.reset();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::optional<std::string> GameWindow::missingDisplay(const WindowOptions& options) {
    if (options.offscreen()) return std::nullopt;
    if (hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY") || hasEnv("SDL_VIDEODRIVER")) return std::nullopt;
    return std::string("no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are not set)");
}

bool GameWindow::makeCanvas(int width, int height) {
    // The zoom and the style table are taken out before the old renderer is destroyed, so a resize
    // keeps the player's zoom and does not read the style file again.
    float zoom = renderer_ ? renderer_->camera().zoom() : 1.f;
    std::optional<DrawStyleTable> styles;
    if (renderer_) styles = renderer_->styles();
    renderer_.reset();
    if (softwareRenderer_) SDL_DestroyRenderer(softwareRenderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    // Cleared so that a failed surface is caught by the check below instead of leaving the
    // destroyed renderer's pointer in place.
    softwareRenderer_ = nullptr;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas_) softwareRenderer_ = SDL_CreateSoftwareRenderer(canvas_);
    if (!softwareRenderer_) {
        err_ << "citygame play: the software renderer could not start: " << SDL_GetError() << '\n';
        return false;
    }
    if (!styles) {
        std::string error;
        styles = DrawStyleTable::load(gameDataDirectory() / "window" / "styles.json", error);
        if (!styles) {
            err_ << error << '\n';
            return false;
        }
    }
    renderer_ = std::make_unique<FrameRenderer>(softwareRenderer_, std::move(*styles));
    std::string error;
    if (!renderer_->ready(error)) {
        err_ << "citygame play: " << error << '\n';
        return false;
    }
    // Turns the zoom back into a count of steps of factor 1.25: 1.5625 gives 2, 0.8 gives -1, and
    // the 1 used for a first canvas gives 0. Rounding is needed because the quotient of logarithms
    // can fall just beside a whole number.
    int steps = int(std::lround(std::log(zoom) / std::log(1.25f)));
    renderer_->camera().zoomBy(steps);
    return true;
}

bool GameWindow::open() {
    // The code stands at failure until the last line of this method, so the early returns need not
    // set it; a session that fails to begin puts its own code there.
    code_ = kExitError;
    if (options_.width < 64 || options_.height < 64 || options_.width > 8192 || options_.height > 8192) {
        err_ << "citygame play: expected a size from 64x64 to 8192x8192, found " << options_.width << "x"
             << options_.height << '\n';
        return false;
    }
    // The dummy driver lets SDL start without a display, but a driver chosen in the environment is
    // left alone.
    if (options_.offscreen() && !hasEnv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err_ << "citygame play: the window system could not start: " << SDL_GetError() << '\n';
        return false;
    }
    // Set only after SDL has started, so the destructor does not shut down a subsystem that this
    // object never opened.
    sdlStarted_ = true;
    std::string error;
    if (!options_.trace.empty() && !trace_.openFile(options_.trace, error)) {
        err_ << error << '\n';
        return false;
    }
    if (!options_.script.empty()) {
        script_ = ScenarioScript::read(options_.script, error);
        if (!script_) {
            err_ << error << '\n';
            return false;
        }
    }
    if (!makeCanvas(options_.width, options_.height)) return false;

    PlaySession::Options session;
    // A seed that was asked for wins, even 0. Otherwise offscreen runs use 0 so that they repeat,
    // and a window gets a random one of at most 31 bits.
    session.seed = options_.seed          ? *options_.seed
                   : options_.offscreen() ? 0
                                          : std::uint64_t(std::random_device{}() & 0x7fffffff);
    session.dataDirectory = options_.dataDirectory;
    // The player's own data is used only at a window that is not recording; otherwise an unnamed
    // directory stays empty, so the player's data does not affect a replay.
    if (session.dataDirectory.empty() && !options_.offscreen() && options_.record.empty())
        session.dataDirectory = engine::App::playerDataDirectory();
    session.frameTime = kFrameTime;
    // The session is given a pointer into script_, which must therefore not be replaced while the
    // session runs.
    session.script = script_ ? &*script_ : nullptr;
    session_ = std::make_unique<PlaySession>(trace_);
    if (!session_->begin(session)) {
        err_ << session_->message() << '\n';
        code_ = session_->code();
        return false;
    }
    // A person at the window lives on the desktop's date; offscreen runs and recordings keep the fixed one,
    // so they replay the same.
    if (!options_.offscreen() && options_.record.empty()) engine::WallClock::followSystemClock();
    if (const std::string& problem = session_->startupProblem(); !problem.empty()) {
        notice_ = problem;
        // A startup problem stays three times as long as other notices: 540 frames, or about 9
        // seconds.
        noticeUntil_ = 3 * kNoticeFrames;
        err_ << problem << '\n';
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<SessionRecorder>(session.seed, kFrameTime, session_->openingScene());
        session_->record(recorder_.get());
    }
    // A won mission is told as "Mission Completed  :NAME Mission Type KIND"; its spots get their tick.
    analyticsListener_ = engine::Analytics::addListener([this](const engine::AnalyticsEvent& event) {
        static const std::string won = "Mission Completed  :", kind = " Mission Type ";
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        if (event.kind != "progression_complete" || event.text.rfind(won, 0) != 0) return;
        const std::string rest = event.text.substr(won.size());
        // "Mission Completed  :Rescue Mission Type Timed" yields "Rescue". Without the type part
        // the search finds nothing, and the whole rest is taken as the name.
        renderer_->worldView().missionWon(rest.substr(0, rest.find(kind)));
    });
    soundListener_ = engine::SoundLog::addListener([this](const engine::SoundEntry& sound) {
        if (sound.muted) return;
        // The caption is looked up by the sound's kind, and by its clip name when the kind is
        // empty.
        soundCaption_ =
            "\u266A " + renderer_->styles().caption(std::string(sound.kind.empty() ? sound.clip : sound.kind));
        soundUntil_ = framesDone_ + kNoticeFrames;
    });
    sound_ = SoundMixer::forWindow(options_.offscreen(), gameDataDirectory() / "sounds", err_);
    // The window is opened last, so a failure in any earlier step is reported without one
    // appearing.
    if (!options_.offscreen()) {
        window_ = SDL_CreateWindow("CityGame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            err_ << "citygame play: the window could not be opened: " << SDL_GetError() << '\n';
            return false;
        }
    }
    code_ = kExitPass;
    return true;
}

// Turns a shortcut key into the same kind of "button PATH" command a script can hold, rather than
// pressing the button directly. The widgets date from the last layout, so the object is checked
// again for having been destroyed or hidden since. The first match is pressed, and without one the
// key does nothing.
void GameWindow::pressShortcut(const std::string& key, std::vector<std::string>& commands) {
    auto it = renderer_->styles().shortcuts().find(key);
    if (it == renderer_->styles().shortcuts().end()) return;
    for (const HudWidget& w : renderer_->widgets()) {
        engine::GameObject* object = w.object.get();
        if (w.kind == HudWidget::Kind::Button && w.interactable && object && object->name() == it->second &&
            object->activeInHierarchy()) {
            commands.push_back("button " + HudPointer::scriptPath(session_->world(), *object));
            return;
        }
    }
}

// Returns true when the window keeps the event for itself. Releases and repeats of its keys are
// kept too, though they do nothing, so the game never sees half of a key press.
bool GameWindow::windowKey(const SDL_Event& event, std::vector<std::string>& commands) {
    if (event.type == SDL_MOUSEWHEEL) {
        // Over the debug overlay the wheel scrolls it; elsewhere it zooms the map.
        if (debug_ && renderer_->overlayBox().contains(pointer_.pointer()))
            renderer_->scrollOverlay(event.wheel.y > 0 ? -3 : event.wheel.y < 0 ? 3 : 0);
        else renderer_->camera().zoomBy(event.wheel.y > 0 ? 1 : event.wheel.y < 0 ? -1 : 0);
        return true;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    // False for releases and for the repeats of a held key, so holding H does not make the legend
    // flicker.
    const bool down = event.type == SDL_KEYDOWN && !event.key.repeat;
    switch (key) {
        case SDLK_h:
            if (down) legend_ = !legend_;
            return true;
        case SDLK_F1:
            if (down) debug_ = !debug_;
            return true;
        case SDLK_PAGEUP:
            if (down) renderer_->camera().zoomBy(1);
            return true;
        case SDLK_PAGEDOWN:
            if (down) renderer_->camera().zoomBy(-1);
            return true;
        default:
            break;
    }
    // SDL's name for the key, such as "Escape", is what the shortcut table must use as its key.
    const std::string name = SDL_GetKeyName(key);
    if (renderer_->styles().shortcuts().count(name)) {
        if (down) pressShortcut(name, commands);
        return true;
    }
    return false;
}

// While an ad covers the window it takes the pointer; its close button and Escape are the phone's back button.
bool GameWindow::adTakes(const SDL_Event& event, std::vector<std::string>& commands) {
    if (!AdOverlay::covering(session_->world())) return false;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A left press on the close button goes back; any other press is swallowed, so it
            // cannot reach the HUD or the map under the ad.
            if (event.button.button == SDL_BUTTON_LEFT &&
                renderer_->adCloseButton().contains({float(event.button.x), float(event.button.y)}))
                commands.push_back("tap Back");
            return true;
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return true;
        case SDL_KEYDOWN:
            // Other keys are passed on even while the ad is up.
            if (event.key.keysym.sym != SDLK_ESCAPE) return false;
            if (!event.key.repeat) commands.push_back("tap Back");
            return true;
        default:
            return false;
    }
}

// Offers an event to its possible takers in a fixed order: the ad, the HUD pointer, the window's
// own keys and finally the game's input. The first to take it ends the search. Commands are only
// appended here; they are performed once all waiting events have been read.
void GameWindow::handle(const SDL_Event& event, std::vector<std::string>& commands) {
    auto append = [&](std::vector<std::string> lines) {
        for (auto& line : lines) commands.push_back(std::move(line));
    };
    switch (event.type) {
        case SDL_QUIT:
            commands.push_back("quit");
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Held keys are released before the game hears of the lost focus, because their
                // real releases may go to another program and leave them stuck down.
                append(input_.releaseAll());
                commands.push_back("focus lost");
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                commands.push_back("focus gained");
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                // The canvas follows the window but never goes under 64 on a side: a window
                // dragged to 40x300 gets a canvas of 64x300.
                makeCanvas(std::max(64, event.window.data1), std::max(64, event.window.data2));
            }
            return;
        default:
            break;
    }
    if (adTakes(event, commands)) return;
    bool consumed = false;
    // Remembered before the pointer handles the event, so that the moment typing begins can be
    // told from typing already under way.
    const bool wasTyping = pointer_.typing();
    append(pointer_.onEvent(event, renderer_->widgets(), session_->world(), consumed));
    if (!wasTyping && pointer_.typing()) append(input_.releaseAll());  // the keyboard now types text
    if (consumed) return;
    if (windowKey(event, commands)) return;
    append(input_.onEvent(event));
}

void GameWindow::present() {
    if (!window_) return;
    // The game decides whether the pointer shows and whether it is held in the window.
    SDL_ShowCursor(engine::Input::cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(engine::Input::cursorLocked() ? SDL_TRUE : SDL_FALSE);
    // Fetched anew for each frame, since SDL invalidates a window's surface when the window
    // changes size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SDL_BlitSurface(canvas_, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
}

// Returns whether another frame should follow. Clicks are tested against the widgets of the
// previous frame, which is the picture the player was looking at.
bool GameWindow::frame() {
    if (closing_ || !session_) return false;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> commands;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, commands);
    for (auto& line : pointer_.endOfEvents(session_->world())) commands.push_back(std::move(line));
    for (auto& line : input_.endOfEvents()) commands.push_back(std::move(line));
    for (const std::string& line : commands) {
        // A refused command does not stop the others. Its message is shown as a notice, and a
        // failure without a message passes silently.
        if (!session_->perform(line) && !session_->message().empty()) {
            notice_ = session_->message();
            noticeUntil_ = framesDone_ + kNoticeFrames;
            err_ << notice_ << '\n';
        }
    }
    if (sound_) sound_->follow(session_->world());
    const bool going = session_->advance();
    // Comes after the step, so that addresses the game asked for during it are handled in the same
    // frame.
    openNewAddresses();
    if (sound_)
        for (const std::string& problem : sound_->takeProblems()) err_ << problem << '\n';
    ++framesDone_;
    const bool last = !going || (options_.offscreen() && framesDone_ >= options_.frames);

    FrameRenderer::Extras extras;
    extras.legend = legend_;
    extras.debug = debug_;
    extras.frameMilliseconds = frameMilliseconds_;
    extras.pointer = pointer_.pointer();
    // The count has already gone up: a notice set at frame 10 lasts until 190 and is drawn while
    // the count is 11 to 189.
    if (framesDone_ < noticeUntil_) extras.notice = notice_;
    if (framesDone_ < soundUntil_) extras.sound = soundCaption_;
    // Offscreen, only the last frame is painted, which is the one a screenshot saves. The others
    // are still laid out, because the next frame's clicks and shortcuts need current widgets.
    if (!options_.offscreen() || last) {
        renderer_->draw(session_->world(), &pointer_, extras);
        present();
    } else {
        renderer_->layout(session_->world());
    }

    // What is heard keeps time with the speakers: an offscreen run with sound goes at the window's pace.
    if (!options_.offscreen() || sound_) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Waits out the rest of the frame: 5 ms of work leaves about 11.67 ms, cut to 11. A frame
        // that overran does not wait.
        if (spent < kFrameTime) SDL_Delay(Uint32((kFrameTime - spent) * 1000));
    }
    // Measured after the wait, so it is the full frame time; the debug overlay shows it one frame
    // later.
    frameMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (last) closing_ = true;
    return !closing_;
}

// Goes through the addresses added since the last call and hands them to the desktop. Offscreen
// they are counted as seen but not opened. When several are refused, each is written to the error
// stream, while the notice keeps the last.
void GameWindow::openNewAddresses() {
    const auto& urls = engine::App::openedURLs();
    if (addressesSeen_ > urls.size()) addressesSeen_ = 0;  // a new run forgot the earlier ones
    for (; addressesSeen_ < urls.size(); ++addressesSeen_) {
        const std::string& url = urls[addressesSeen_];
        if (options_.offscreen()) continue;
        if (!DesktopLink::handsOver(url)) {
            notice_ = "window: not opening \"" + url + "\": only http and https addresses go to the desktop";
        } else if (SDL_OpenURL(url.c_str()) != 0) {
            notice_ = "window: the desktop did not open " + url + ": " + SDL_GetError();
        } else {
            continue;
        }
        noticeUntil_ = framesDone_ + kNoticeFrames;
        err_ << notice_ << '\n';
    }
}

int GameWindow::finish() {
    if (!session_) return code_;
    // A session that stopped with a failure replaces the code, and the word FAIL is put before
    // unmet expectations only.
    if (session_->stopped() && session_->code() != kExitPass) {
        err_ << (session_->code() == kExitExpectationFailed ? "FAIL " : "") << session_->message() << '\n';
        code_ = session_->code();
    }
    if (sound_ && options_.offscreen()) {
        err_ << "citygame play: sounds heard:";
        for (const std::string& clip : sound_->mixedClips()) err_ << ' ' << clip;
        err_ << '\n';
    }
    std::string error;
    if (code_ != kExitPass) return code_;  // no picture or recording of a run that went wrong
    // The canvas still holds the last frame drawn. Failing to save it changes the exit code but
    // does not prevent the recording below from being written.
    if (!options_.screenshot.empty() && canvas_) {
        if (!Picture::fromSurface(canvas_).save(options_.screenshot, error)) {
            err_ << error << '\n';
            code_ = kExitError;
        } else {
            err_ << "citygame play: wrote " << options_.screenshot.string() << " after " << framesDone_
                 << " frame(s)\n";
        }
    }
    if (recorder_) {
        if (!recorder_->save(options_.record, session_->frame(), error)) {
            err_ << error << '\n';
            code_ = kExitError;
        } else {
            err_ << "citygame play: recorded " << session_->frame() << " frame(s) to " << options_.record.string()
                 << '\n';
        }
    }
    return code_;
}

int GameWindow::play(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    GameWindow window(options, out, err);
    // A failed opening must not be reported as success, so a passing code left by the session is
    // turned into an error.
    if (!window.open()) return window.code_ == kExitPass ? kExitError : window.code_;
    while (window.frame()) {}
    return window.finish();
}

}  // namespace citygame
