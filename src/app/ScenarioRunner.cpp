/*
 * Plays one script from start to end and turns the outcome into an exit code and a message. run()
 * sets up the environment, then a world, then a context, and hands each command to
 * ScriptExpectations or ScriptActions in file order. A RunStop or standard exception ends the
 * loop; after it the quit handler, the context, the trace's link and the world go in that order,
 * each before what it depends on.
 */
#include "app/ScenarioRunner.h"

#include "app/ExitCode.h"
#include "app/GameRegistration.h"
#include "app/RunContext.h"
#include "app/RunEnvironment.h"
#include "app/ScriptActions.h"
#include "app/ScriptExpectations.h"
#include "app/Trace.h"
#include "platform/storage/AppServices.h"

namespace citygame {

namespace {

// The game's own scenes, registered through the context so their loads are traced and checked.
void registerGameScenes(RunContext& context) {
    std::string error;
    if (!::registerGameScenes(context.world, gameDataDirectory(), error)) RunContext::error("the game's scenes", error);
    // Looks up scenes 0 to 2 in the world and registers a copy of each again with the wrapped
    // build, so this must follow the call above. An index without a scene is skipped.
    for (int index = 0; index < 3; ++index)
        if (const engine::SceneInfo* info = context.world.sceneInfo(index)) context.registerScene(*info);
}

std::string where(const ScenarioScript& script, const ScriptCommand* cmd) {
    return script.fileName() + (cmd ? ":" + std::to_string(cmd->line) : std::string()) + ": ";
}

}  // namespace

int ScenarioRunner::run(const ScenarioScript& script, const RunOptions& options) {
    message_.clear();
    RunEnvironment environment;
    std::string error;
    if (!environment.begin(options.dataDirectory, options.seed.value_or(0), error)) {
        message_ = where(script, nullptr) + error;
        return kExitError;
    }
    if (options.problems && !environment.startupProblem().empty())
        *options.problems << environment.startupProblem() << '\n';
    int code = kExitPass;
    int expectations = 0;
    std::uint64_t frames = 0;
    {
        engine::World world;
        trace_.listenTo(world);
        {
            RunContext context(world, trace_, script);
            // The handler refers to the local world, so it is cleared below before the world goes.
            engine::App::setQuitHandler([&] {
                trace_.line("app", "quit");
                world.sendQuit();
            });
            // Stays null while the game's scenes are registered, so an error there names the file
            // without a line.
            const ScriptCommand* current = nullptr;
            try {
                if (!script.loadsScenes()) registerGameScenes(context);
                for (const ScriptCommand& cmd : script.commands()) {
                    current = &cmd;
                    if (cmd.isExpectation()) {
                        ++expectations;
                        ScriptExpectations::check(context, cmd);
                    } else {
                        ScriptActions::perform(context, cmd);
                    }
                }
            } catch (const RunStop& stop) {
                code = stop.code;
                if (code == kExitExpectationFailed && current) {
                    message_ = where(script, current) + current->source + "\n  expected: " + stop.expected +
                               "\n  found:    " + stop.found;
                } else if (stop.expected.empty()) {
                    message_ = where(script, current) + stop.found;
                } else {
                    message_ = where(script, current) + "expected " + stop.expected + ", found " + stop.found;
                }
            } catch (const std::exception& ex) {
                // A standard exception from a command counts as a failed expectation, not as a
                // script error.
                code = kExitExpectationFailed;
                message_ = where(script, current) + (current ? current->source : std::string()) +
                           "\n  expected: the command to run\n  found:    it threw: " + ex.what();
            }
            engine::App::setQuitHandler(nullptr);
            // Read here because the world is gone when the message is built.
            frames = world.clock().frameCount;
        }
        trace_.stopListening();
    }
    if (code == kExitPass)
        message_ = script.fileName() + ": " + std::to_string(expectations) + " expectation(s) held over " +
                   std::to_string(frames) + " frame(s)";
    return code;
}

}  // namespace citygame
