/*
 * Plays the game session after session on one data directory until the asked number of frames has
 * run, a check fails or an error stops it. SoakRunner::run owns what outlives a session: the
 * checks, the player, the recent commands and the counters. A Session holds one fresh world, asks
 * the player for command lines and runs them as script commands. Errors travel as a text and end
 * in kExitError; failed checks end in kExitExpectationFailed with the last commands.
 */
#include "app/SoakRunner.h"

#include <unistd.h>

#include <chrono>
#include <deque>
#include <optional>

#include "app/ExitCode.h"
#include "app/GameRegistration.h"
#include "app/RunContext.h"
#include "app/RunEnvironment.h"
#include "app/ScriptActions.h"
#include "app/SoakChecks.h"
#include "app/SoakPlayer.h"
#include "app/Trace.h"
#include "platform/storage/AppServices.h"

namespace citygame {

namespace {

// 60 frames a second for 60 seconds, so half a minute of play is 1800 frames.
constexpr std::uint64_t kFramesPerMinute = 60 * 60;
constexpr std::size_t kRecentLines = 40;

std::filesystem::path makeSoakDirectory() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp overwrites the six X in place, so the pattern has to be a writable string;
    // afterwards it holds the name of the new directory. An empty path tells run() that none could
    // be made.
    std::string pattern = (base / ("citygame-soak-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// One session: the game from scene 0 until the player quits, leaves (as a killed app would) or the time is up.
class Session {
public:
    Session(SoakChecks& checks, SoakPlayer& player, std::deque<std::string>& recent)
        : checks_(checks), player_(player), recent_(recent), context_(world_, trace_, script_) {}

    // The frames it ran; a setup failure goes to `error`.
    std::uint64_t play(std::uint64_t frameBudget, std::string& error, std::uint64_t& refused) {
        // The handler captures this session, so it has to be taken off again before the session
        // goes. It also sets quit_, which ends the loop below.
        engine::App::setQuitHandler([this] {
            world_.sendQuit();
            quit_ = true;
        });
        checks_.beginSession(world_);
        try {
            if (!registerGameScenes(world_, gameDataDirectory(), error)) throw RunStop{2, {}, error};
            for (int index = 0; index < 3; ++index)
                if (const engine::SceneInfo* info = world_.sceneInfo(index)) context_.registerScene(*info);
            perform("start 0", refused);
            // The shorter of what is left of the soak and what the player wants: with 500 frames
            // left and a session of 900, it is 500.
            const std::uint64_t length = std::min(frameBudget, player_.sessionFrames());
            // The loop condition keeps the frame count below length, so the unsigned subtraction
            // cannot wrap. The player is told the seconds left: 120 frames are 2. The lines of one
            // batch are all performed before the conditions are looked at again, so a session can
            // run past its length.
            while (!quit_ && !checks_.failed() && world_.clock().frameCount < length)
                for (const std::string& line : player_.next(world_, double(length - world_.clock().frameCount) / 60))
                    perform(line, refused);
            if (!quit_ && !checks_.failed() && player_.quitsCleanly()) perform("quit", refused);
        } catch (const RunStop& stop) {
            // A setup failure comes with nothing expected and its whole message in found, so it is
            // passed on as it is.
            error = stop.expected.empty() ? stop.found : "expected " + stop.expected + ", found " + stop.found;
        }
        // Every way out ends the session, so nothing is left listening to a world that goes.
        checks_.endSession();
        engine::App::setQuitHandler(nullptr);
        return world_.clock().frameCount;
    }

private:
    void perform(const std::string& line, std::uint64_t& refused) {
        // Noted before it is performed, so the command during which a check fails is in the report
        // too.
        recent_.push_back("[frame " + std::to_string(world_.clock().frameCount) + "] " + line);
        if (recent_.size() > kRecentLines) recent_.pop_front();
        std::string error;
        auto parsed = ScenarioScript::parse(line, "soak", error);
        // Thrown outside the try below, so a line that is not exactly one valid command ends the
        // session with an error instead of counting as refused.
        if (!parsed || parsed->commands().size() != 1) throw RunStop{2, "a command the player can give", line};
        try {
            ScriptActions::perform(context_, parsed->commands()[0]);
        } catch (const RunStop& stop) {
            // What a player tried did nothing (the control went, the spot was not reached): play on; a scene
            // that failed to build is logged as an error and fails the checks.
            ++refused;
        }
    }

    SoakChecks& checks_;
    SoakPlayer& player_;
    std::deque<std::string>& recent_;
    engine::World world_;
    // A stream without a buffer drops what is written to it: the context needs a trace, but a soak
    // prints none.
    std::ostream nowhere_{nullptr};
    Trace trace_{nowhere_};
    ScenarioScript script_;
    // Declared after the world, the trace and the script it is built on, so it is constructed
    // after them and destroyed before them.
    RunContext context_;
    bool quit_ = false;
};

}  // namespace

int SoakRunner::run(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    const bool temporary = options.dataDirectory.empty();
    const std::filesystem::path dataDirectory = temporary ? makeSoakDirectory() : options.dataDirectory;
    if (dataDirectory.empty()) {
        err << "citygame soak: expected a temporary data directory, found it cannot be created\n";
        return kExitError;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t total = std::uint64_t(options.minutes * double(kFramesPerMinute));
    SoakChecks checks(dataDirectory);
    SoakPlayer player(options.seed);
    std::deque<std::string> recent;
    std::uint64_t frames = 0, sessions = 0, refused = 0;
    std::string error;
    // A session may overrun the total; the condition then stops the loop before total - frames
    // could wrap.
    while (frames < total && !checks.failed() && error.empty()) {
        ++sessions;
        recent.clear();
        // Looks at what the previous session left on disk before a new one can change it. A
        // failure here is reported under the new session's number, with no commands listed.
        checks.checkStoredFiles("before session " + std::to_string(sessions));
        if (checks.failed()) break;
        RunEnvironment environment;
        // Each session gets its own seed: with seed 7 the first runs on 8, the second on 9. The
        // player is seeded once and carries on across sessions.
        if (!environment.begin(dataDirectory, options.seed + sessions, error)) break;
        Session session(checks, player, recent);
        frames += session.play(total - frames, error, refused);
    }
    if (!checks.failed() && error.empty()) checks.checkStoredFiles("after the last session");

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const SoakChecks::Counts& c = checks.counts();
    char figures[512];
    std::snprintf(figures, sizeof figures,
                  "seed %llu: %.1f minutes of play (%llu frames, %.1f in the city) in %llu sessions, %.0f s; earned "
                  "%lld, paid in %lld, "
                  "spent %lld in %llu purchases, %zu owned; the store checked %llu times, the save file %llu; "
                  "%llu player actions did nothing",
                  static_cast<unsigned long long>(options.seed), double(frames) / double(kFramesPerMinute),
                  static_cast<unsigned long long>(frames), double(c.cityFrames) / double(kFramesPerMinute),
                  static_cast<unsigned long long>(sessions), seconds, static_cast<long long>(c.earned),
                  static_cast<long long>(c.paidIn), static_cast<long long>(c.spent),
                  static_cast<unsigned long long>(c.purchases), c.owned, static_cast<unsigned long long>(c.storeChecks),
                  static_cast<unsigned long long>(c.saveChecks), static_cast<unsigned long long>(refused));
    // An error is reported ahead of a failed check when both are present.
    if (!error.empty()) {
        err << "citygame soak: session " << sessions << ": " << error << '\n';
        return kExitError;
    }
    if (checks.failed()) {
        err << "FAIL soak " << figures << "\n  in session " << sessions << ": " << checks.failure()
            << "\n  the data directory is kept: " << dataDirectory.string() << "\n  the player's last commands:\n";
        for (const std::string& line : recent) err << "    " << line << '\n';
        return kExitExpectationFailed;
    }
    out << "PASS soak " << figures << '\n';
    // A directory named by the caller stays. Failing to remove the temporary one does not change
    // the result.
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    }
    return kExitPass;
}

}  // namespace citygame
