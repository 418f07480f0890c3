/*
 * Refuses a run whose output files would land where it cannot write or on something the run reads.
 * checkOutputPaths takes the trace, record and screenshot paths in that order and returns the
 * message for the first problem. Paths are compared in resolved form, so a relative path, a ".."
 * or a symbolic link does not hide that two names mean one place.
 */
#include "app/OutputPaths.h"

#include <algorithm>
#include <vector>

#include "app/GameRegistration.h"
#include "platform/storage/AppServices.h"

namespace citygame {

namespace fs = std::filesystem;

namespace {

// weakly_canonical resolves links in the part of the path that exists and keeps the rest, which
// suits an output file not made yet. If it fails, the absolute path is tidied by its text alone.
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

// Compares whole path steps, so "/data2/x" is not inside "/data". A folder written with a trailing
// slash ends in an empty step, which the second test lets pass: "/data/" still holds "/data/x". A
// folder counts as inside itself.
bool isInside(const fs::path& file, const fs::path& folder) {
    auto [fileStep, folderStep] = std::mismatch(file.begin(), file.end(), folder.begin(), folder.end());
    return folderStep == folder.end() || (folderStep->empty() && std::next(folderStep) == folder.end());
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // For files that exist, equivalent() also catches two hard links to one file; an error makes
    // it false.
    return resolved(a) == resolved(b) || fs::equivalent(a, b, ec);
}

}  // namespace

std::optional<std::string> checkOutputPaths(const CommandLine& cl) {
    const std::string name = cl.command == CommandLine::Command::Play ? "play" : "run";
    const std::string prefix = "citygame " + name + ": ";
    struct Output {
        const char* option;
        const fs::path& path;
    };
    const std::vector<Output> outputs = {
        {"--trace", cl.traceFile}, {"--record", cl.recordFile}, {"--screenshot", cl.screenshot}};
    // The window plays on the player's own data directory when none is given.
    const fs::path dataDirectory = !cl.dataDirectory.empty() || cl.command != CommandLine::Command::Play
                                       ? cl.dataDirectory
                                       : engine::App::playerDataDirectory();
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& output = outputs[i];
        const fs::path& path = output.path;
        if (path.empty()) continue;
        const std::string shown = "'" + path.string() + "'";
        const auto fail = [&](const std::string& found) {
            return prefix + "expected a file to write after " + output.option + ", found " + shown + " " + found;
        };
        std::error_code ec;
        if (fs::is_directory(path, ec)) return fail("is a directory");
        const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        if (!fs::is_directory(parent, ec)) return fail("in '" + parent.string() + "', which is not a directory");
        if (!cl.script.empty() && sameFile(path, cl.script)) return fail("is the script the run reads");
        if (!dataDirectory.empty() && isInside(resolved(path), resolved(dataDirectory)))
            return fail("is inside the data directory, which holds the settings and saves the run reads");
        if (isInside(resolved(path), resolved(gameDataDirectory())))
            return fail("is inside the game's data folder, whose files the run reads");
        // Each output is compared with those before it, which covers each pair once.
        for (std::size_t j = 0; j < i; ++j)
            if (!outputs[j].path.empty() && sameFile(path, outputs[j].path))
                return fail(std::string("is also the file of ") + outputs[j].option);
    }
    return std::nullopt;
}

}  // namespace citygame
