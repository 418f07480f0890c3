#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace citygame {

// The files a run writes (--trace, --record, --screenshot), checked before anything starts: each must be a
// file that can be made in an existing directory, and none may be an input of the run (the script, a file
// of the game's data folder, anything in the data directory with its settings store and saves), which
// writing would destroy. Returns the one-line error, or nothing when every path is fine.
std::optional<std::string> checkOutputPaths(const CommandLine& commandLine);

}  // namespace citygame
