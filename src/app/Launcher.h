#pragma once
#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"

namespace citygame {

// Carries out a parsed command line: run a scenario, check files, or play. Returns the exit code.
class Launcher {
public:
    static int execute(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

    static int run(const std::filesystem::path& script, const CommandLine& options, std::ostream& out,
                   std::ostream& err);
    // Scene files (.json) through the scene loader, scenario scripts (.scenario) through the script parser;
    // stops at the first error.
    static int check(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err);
    static int play(const CommandLine& options, std::ostream& out, std::ostream& err);

    // The built-in demo play-through that `play` runs where there is no window.
    static std::filesystem::path demoScript();
};

}  // namespace citygame
