#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace citygame {

struct SoakOptions {
    double minutes = 60;                  // of play at 60 frames a second
    std::uint64_t seed = 0;               // the player's choices and each session's random source
    std::filesystem::path dataDirectory;  // empty: a fresh temporary one, removed when the soak passes
};

// Plays the shipped game from scene 0 for a long time with a restless player (SoakPlayer), quitting and
// starting again on the same data directory, and checks after every frame and every restart what must
// always hold (SoakChecks). Returns 0 when all held, 1 at the first that did not (the report says where and
// the commands that led there; the data directory is kept), 2 when the run could not start.
class SoakRunner {
public:
    static int run(const SoakOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace citygame
