/*
 * Runs one game session, driven by single commands from the window, by an optional script, or by
 * both. begin() must succeed first: it builds the world and the context and carries out the
 * opening commands. After that perform() carries out one line at once, while advance() carries out
 * the script commands that are due and steps one frame. Commands that take effect are passed to
 * the recorder, if there is one, with the frame they began in. stop() ends the session for good,
 * whereas a failed perform() only leaves a message.
 */
#include "app/window/PlaySession.h"

#include <algorithm>

#include "app/ExitCode.h"
#include "app/GameRegistration.h"
#include "app/ScriptActions.h"
#include "app/ScriptExpectations.h"
#include "app/Trace.h"
#include "app/window/SessionRecorder.h"
#include "platform/core/World.h"
#include "platform/storage/AppServices.h"

namespace citygame {

namespace {

std::optional<ScriptCommand> parseLine(const std::string& line, std::string& error) {
    auto script = ScenarioScript::parse(line, "window", error);
    if (!script) return std::nullopt;
    // Callers carry out exactly one command, so a line that parses to none or to several is
    // refused.
    if (script->commands().size() != 1) {
        error = "window: expected one command, found " + std::to_string(script->commands().size());
        return std::nullopt;
    }
    return script->commands()[0];
}

}  // namespace

PlaySession::PlaySession(Trace& trace) : trace_(trace) {}

PlaySession::~PlaySession() {
    // The handler captures `this` and uses the world, so it goes first. The context was built on
    // the world and the trace listens to it, so both let go before the world is destroyed.
    engine::App::setQuitHandler(nullptr);
    context_.reset();
    trace_.stopListening();
    world_.reset();
}

std::string PlaySession::where(const ScriptCommand* command) const {
    const std::string file = script_ ? script_->fileName() : std::string("window");
    return file + (command ? ":" + std::to_string(command->line) : std::string()) + ": ";
}

void PlaySession::stop(int code, const std::string& text) {
    stopped_ = true;
    code_ = code;
    message_ = text;
}

bool PlaySession::begin(const Options& options) {
    std::string error;
    if (!environment_.begin(options.dataDirectory, options.seed, error)) {
        stop(kExitError, error);
        return false;
    }
    world_ = std::make_unique<engine::World>();
    trace_.listenTo(*world_);
    script_ = options.script;
    context_ = std::make_unique<RunContext>(*world_, trace_, script_ ? *script_ : windowScript_);
    // Quitting only sets a flag here; advance() finishes its step and then ends the session.
    engine::App::setQuitHandler([this] {
        trace_.line("app", "quit");
        world_->sendQuit();
        quit_ = true;
    });
    try {
        // A script that loads scenes itself gets none of the game's own registered for it.
        if (!script_ || !script_->loadsScenes()) {
            if (!registerGameScenes(*world_, gameDataDirectory(), error)) RunContext::error("the game's scenes", error);
            for (int index = 0; index < 3; ++index)
                if (const engine::SceneInfo* info = world_->sceneInfo(index)) context_->registerScene(*info);
        }
        // The same opening a recorded session's script starts with.
        std::vector<std::string> opening = {"seed " + std::to_string(options.seed)};
        char dt[40];
        // Nine significant digits are enough to read back the same float: 1/60 is written as
        // 0.0166666675.
        std::snprintf(dt, sizeof dt, "dt %.9g", double(options.frameTime));
        opening.push_back(dt);
        const bool scriptStarts =
            script_ && std::any_of(script_->commands().begin(), script_->commands().end(),
                                   [](const ScriptCommand& c) { return c.verb == ScriptVerb::Start; });
        // A script with its own start command must not find a scene started before it.
        if (!scriptStarts) {
            opening.push_back("start " + std::to_string(options.startScene));
            openingScene_ = options.startScene;
        }
        // The order matters: the seed and the frame time are in place before the scene starts.
        for (const std::string& line : opening) {
            auto command = parseLine(line, error);
            if (!command) RunContext::error("a command", error);
            ScriptActions::perform(*context_, *command);
        }
    } catch (const RunStop& stopped) {
        stop(stopped.code, where(nullptr) + "expected " + stopped.expected + ", found " + stopped.found);
        return false;
    }
    return true;
}

std::uint64_t PlaySession::frame() const { return world_ ? world_->clock().frameCount : 0; }

float PlaySession::frameTime() const { return context_ ? context_->frameTime : 1.f / 60.f; }

// A closing "frames" command counts as finished only once its frames have been played. Without a
// script this is true from the start.
bool PlaySession::scriptFinished() const {
    return !script_ || (next_ >= script_->commands().size() && framesPending_ == 0);
}

void PlaySession::carryOut(const ScriptCommand& command) {
    if (command.isExpectation()) ScriptExpectations::check(*context_, command);
    else ScriptActions::perform(*context_, command);
}

std::string PlaySession::recordedLine(const ScriptCommand& command) const {
    // A scene file is named from where the recording is replayed, which need not be the script's folder.
    if (command.verb == ScriptVerb::Load) {
        std::filesystem::path file = command.target;
        // Relative paths count from the script's folder, so a script must be present; advance()
        // calls this only while it has one.
        if (file.is_relative()) file = script_->directory() / file;
        return "load " + ScriptValue::quote(std::filesystem::absolute(file).lexically_normal().string());
    }
    return command.source;
}

bool PlaySession::perform(const std::string& line) {
    if (stopped_) return false;
    std::string error;
    auto command = parseLine(line, error);
    if (!command) {
        message_ = error;
        return false;
    }
    try {
        // Taken before the command runs, because the command may itself move the frame count on.
        const std::uint64_t before = frame();
        carryOut(*command);
        // Only what took effect is recorded, so the replay never stops on a command the window dropped.
        if (recorder_) recorder_->note(before, line);
    } catch (const RunStop& stopped) {
        // The player's own action did nothing (the control went away in the same frame): say so, play on.
        message_ = "window: " + line + ": expected " + stopped.expected + ", found " + stopped.found;
        return false;
    }
    return true;
}

bool PlaySession::advance() {
    if (stopped_) return false;
    const ScriptCommand* current = nullptr;
    try {
        // Carries out commands until one asks for frames. After "frames 3" this call and the next
        // two each step once, and the fourth goes on with the following command; "frames 0" does
        // not pause at all.
        while (script_ && framesPending_ == 0 && next_ < script_->commands().size()) {
            current = &script_->commands()[next_++];
            if (current->verb == ScriptVerb::Frames) {
                framesPending_ = current->integer;
                continue;
            }
            const std::uint64_t before = frame();
            carryOut(*current);
            // Expectations are left out of the recording, and "frames" commands never get this
            // far. The frame after the command is passed too, since a command may play frames of
            // its own.
            if (recorder_ && !current->isExpectation()) recorder_->note(before, recordedLine(*current), frame());
        }
        if (framesPending_ > 0) --framesPending_;
        context_->step();
    } catch (const RunStop& stopped) {
        // `current` is the last command taken in this call, or null if the call only stepped. A
        // failed expectation also quotes its source line.
        if (stopped.code == kExitExpectationFailed && current)
            stop(stopped.code, where(current) + current->source + "\n  expected: " + stopped.expected +
                                   "\n  found:    " + stopped.found);
        else stop(stopped.code, where(current) + "expected " + stopped.expected + ", found " + stopped.found);
        return false;
    }
    // A script's relaunch quits and starts the game again within the frame: the session goes on.
    if (quit_ && !engine::App::quitRequested()) quit_ = false;
    if (quit_) stopped_ = true;
    return !stopped_;
}

}  // namespace citygame
