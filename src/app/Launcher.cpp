/*
 * Sends a parsed command line to the code that carries it out and turns the outcome into an exit
 * code. Output paths are checked first, whatever the command. run is shared: the run command gives
 * it the user's script, and play falls back on it with the demo script when no window is used.
 * Problems and verdicts go to err, while out carries the trace, the check results and the usage
 * text.
 */
#include "app/Launcher.h"

#include "app/ExitCode.h"
#include "app/GameRegistration.h"
#include "app/OutputPaths.h"
#include "app/RunEnvironment.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SceneFiles.h"
#include "app/SceneWarnings.h"
#include "app/SoakRunner.h"
#include "app/Trace.h"
#ifdef CITYGAME_HAS_WINDOW
#include "app/window/GameWindow.h"
#endif

namespace citygame {

int Launcher::execute(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    // Done before the switch, so that a bad output path is reported before any work starts.
    if (auto problem = checkOutputPaths(commandLine)) {
        err << *problem << '\n';
        return kExitError;
    }
    switch (commandLine.command) {
        case CommandLine::Command::Run:
            return run(commandLine.script, commandLine, out, err);
        case CommandLine::Command::Check:
            return check(commandLine.files, out, err);
        case CommandLine::Command::Play:
            return play(commandLine, out, err);
        case CommandLine::Command::Soak:
            // A soak without --seed uses seed 0, whereas run hands the empty optional on to the
            // runner.
            return SoakRunner::run(
                SoakOptions{commandLine.minutes, commandLine.seed.value_or(0), commandLine.dataDirectory}, out, err);
        case CommandLine::Command::Help:
            out << CommandLine::usage();
            return kExitPass;
    }
    // Reached only by a value outside the enum, since each case above returns.
    return kExitError;
}

int Launcher::run(const std::filesystem::path& scriptFile, const CommandLine& options, std::ostream& out,
                  std::ostream& err) {
    std::string error;
    auto script = ScenarioScript::read(scriptFile, error);
    if (!script) {
        err << error << '\n';
        return kExitError;
    }
    Trace trace(out);
    // The trace file is opened before the runner exists, so a file that can't be opened ends the
    // command without playing anything.
    if (!options.traceFile.empty() && !trace.openFile(options.traceFile, error)) {
        err << error << '\n';
        return kExitError;
    }
    ScenarioRunner runner(trace);
    const int code = runner.run(*script, RunOptions{options.seed, options.dataDirectory, &err});
    // A script or scene error gets no PASS or FAIL word, only its message, because no verdict was
    // reached.
    err << (code == kExitPass ? "PASS " : code == kExitExpectationFailed ? "FAIL " : "") << runner.message() << '\n';
    return code;
}

int Launcher::check(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err) {
    // Once for the whole list, ahead of the first file.
    RunEnvironment::registerComponents();
    for (const auto& file : files) {
        std::string error;
        const bool ok = file.extension() == ".scenario" ? ScenarioScript::read(file, error).has_value()
                                                        : SceneFiles::check(file, error);
        if (!ok) {
            err << error << '\n';
            return kExitError;
        }
        // Warnings go to err but don't count against the file: it is still reported as ok and the
        // exit code stays 0.
        if (file.extension() != ".scenario")
            for (const std::string& warning : SceneWarnings::of(file)) err << warning << '\n';
        out << file.string() << ": ok\n";
    }
    return kExitPass;
}

int Launcher::play(const CommandLine& options, std::ostream& out, std::ostream& err) {
#ifdef CITYGAME_HAS_WINDOW
    if (!options.headless) {
        WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.frames = options.frames;
        window.screenshot = options.screenshot;
        window.script = options.script;
        window.record = options.recordFile;
        window.trace = options.traceFile;
        window.dataDirectory = options.dataDirectory;
        window.seed = options.seed;
        // Asked before the window is opened; when something is missing, play says what and runs
        // the demo instead of failing.
        const auto missing = GameWindow::missingDisplay(window);
        if (!missing) return GameWindow::play(window, out, err);
        err << "citygame play: " << *missing << ", running the demo play-through " << demoScript().string()
            << " headless instead\n";
        // Of the options, run reads just the seed, the data directory and the trace file, so
        // window size and frame count have no effect on the demo.
        return run(demoScript(), options, out, err);
    }
#else
    // Applies with --headless too. --screenshot needs no test of its own, because parse accepts it
    // only together with a non-zero --frames.
    if (options.frames || !options.recordFile.empty()) {
        err << "citygame play: expected a build with the window (CITYGAME_WINDOW), found one without\n";
        return kExitError;
    }
#endif
    // Without a window (this build has none, or --headless): the demo play-through, headless.
    err << "citygame play: " << (options.headless ? "headless" : "no window in this build")
        << ", running the demo play-through " << demoScript().string() << '\n';
    return run(demoScript(), options, out, err);
}

std::filesystem::path Launcher::demoScript() { return gameDataDirectory() / "demo" / "demo.scenario"; }

}  // namespace citygame
