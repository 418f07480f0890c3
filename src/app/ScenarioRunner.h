#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/ScenarioScript.h"

namespace citygame {

class Trace;

struct RunOptions {
    std::optional<std::uint64_t> seed;    // 0 when not given
    std::filesystem::path dataDirectory;  // empty: a fresh temporary directory, removed afterwards
    std::ostream* problems = nullptr;     // where start-up problems the player must hear of are also written
};

// Plays a scenario script headless against a fresh engine world and reports what happened to the trace.
class ScenarioRunner {
public:
    explicit ScenarioRunner(Trace& trace) : trace_(trace) {}

    // 0 when every expectation held, 1 at the first that failed, 2 on a script or scene error; message()
    // then says where and what (the script line, what was expected, what was found).
    int run(const ScenarioScript& script, const RunOptions& options);
    const std::string& message() const { return message_; }

private:
    Trace& trace_;
    std::string message_;
};

}  // namespace citygame
