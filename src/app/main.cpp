/*
 * Components are registered before anything else runs; a command line that fails to parse prints
 * its error and the usage to stderr, otherwise the launcher's result becomes the exit code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "app/Launcher.h"
#include "app/RunEnvironment.h"

int main(int argc, char** argv) {
    citygame::RunEnvironment::registerComponents();  // every module's components and statics
    std::string error;
    auto commandLine = citygame::CommandLine::parse(argc, argv, error);
    if (!commandLine) {
        std::cerr << error << '\n' << citygame::CommandLine::usage();
        return citygame::kExitError;
    }
    return citygame::Launcher::execute(*commandLine, std::cout, std::cerr);
}
