#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/RunContext.h"
#include "app/RunEnvironment.h"
#include "app/ScenarioScript.h"

namespace engine {
class World;
}

namespace citygame {

class SessionRecorder;
class Trace;

// The game as the window runs it: the same world, environment and commands as a headless scenario run,
// stepped one frame at a time so each frame can be drawn. Everything the player does arrives as a
// scenario command line, is carried out exactly as `citygame run` would, and is noted by the recorder,
// so a recorded session replays frame for frame.
class PlaySession {
public:
    struct Options {
        std::uint64_t seed = 0;
        std::filesystem::path dataDirectory;  // empty: a fresh temporary one
        float frameTime = 1.f / 60.f;
        int startScene = 0;                      // the first scene, unless the script starts one itself
        const ScenarioScript* script = nullptr;  // commands that drive the session, in their frames
    };

    explicit PlaySession(Trace& trace);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Sets up the environment and the world and starts the first scene; false with message() when it cannot.
    bool begin(const Options& options);
    // Notes every command from now on, the script's as the window's (the recorder writes the seed, the frame
    // time and openingScene() itself; the script's expectations are not noted).
    void record(SessionRecorder* recorder) { recorder_ = recorder; }
    // The scene the session started itself, or none when the script starts one.
    std::optional<int> openingScene() const { return openingScene_; }

    // Carries out one command line before the next frame. A command that cannot be carried out is
    // reported in message() and skipped; false then.
    bool perform(const std::string& line);
    // Runs the script's commands that come before the next frame, then that frame. False once the run
    // has stopped: an expectation failed, a scene did not build, or the game quit.
    bool advance();

    engine::World& world() { return *world_; }
    std::uint64_t frame() const;
    bool scriptFinished() const;
    bool stopped() const { return stopped_; }
    bool quit() const { return quit_; }
    // 0 while fine; 1 when a script expectation failed, 2 on a script or scene error.
    int code() const { return code_; }
    const std::string& message() const { return message_; }
    const std::string& startupProblem() const { return environment_.startupProblem(); }
    float frameTime() const;

private:
    void carryOut(const ScriptCommand& command);
    std::string recordedLine(const ScriptCommand& command) const;
    void stop(int code, const std::string& text);
    std::string where(const ScriptCommand* command) const;

    Trace& trace_;
    RunEnvironment environment_;
    std::unique_ptr<engine::World> world_;
    ScenarioScript windowScript_;  // what the window's own commands are parsed against
    std::unique_ptr<RunContext> context_;
    const ScenarioScript* script_ = nullptr;
    std::size_t next_ = 0;
    std::uint64_t framesPending_ = 0;
    SessionRecorder* recorder_ = nullptr;
    std::optional<int> openingScene_;
    bool stopped_ = false, quit_ = false;
    int code_ = 0;
    std::string message_;
};

}  // namespace citygame
