#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace citygame {

// How `citygame play` runs the window.
struct WindowOptions {
    int width = 1280, height = 720;
    std::uint64_t frames = 0;             // 0: until the window is closed; otherwise offscreen, then stop
    std::filesystem::path screenshot;     // PNG of the last frame (offscreen)
    std::filesystem::path script;         // a scenario script that drives the session
    std::filesystem::path record;         // where the session's scenario script is written
    std::filesystem::path trace;          // the trace, also written to a file
    std::filesystem::path dataDirectory;  // empty: the player's (interactive) or a fresh temporary one
    std::optional<std::uint64_t> seed;    // none: 0 offscreen, from the clock in a window
    bool offscreen() const { return frames > 0; }
};

}  // namespace citygame
