/*
 * Collects commands with their frame numbers and turns them into replayable text. The gaps between
 * commands become `frames` lines only when script() runs, and save() writes that text beside the
 * target before renaming it into place.
 */
#include "app/window/SessionRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace citygame {

SessionRecorder::SessionRecorder(std::uint64_t seed, float frameTime, std::optional<int> startScene)
    : seed_(seed), frameTime_(frameTime), startScene_(startScene) {}

void SessionRecorder::note(std::uint64_t frame, const std::string& command, std::uint64_t until) {
    entries_.push_back({frame, std::max(frame, until), command});
}

std::string SessionRecorder::script(std::uint64_t framesRun) const {
    char dt[40];
    // Nine significant digits are enough for a float to read back as the same value.
    std::snprintf(dt, sizeof dt, "%.9g", double(frameTime_));
    std::string out = "# A session played in the window (citygame play --record); replay it with citygame run.\n";
    out += "seed " + std::to_string(seed_) + "\n";
    out += std::string("dt ") + dt + "\n";
    if (startScene_) out += "start " + std::to_string(*startScene_) + "\n";
    // The frame the replay has reached. A command at frame 10 that runs until 15, then one at 20,
    // gives "frames 10", the first command, "frames 5", the second.
    std::uint64_t at = 0;
    for (const Entry& e : entries_) {
        if (e.frame > at) out += "frames " + std::to_string(e.frame - at) + "\n";
        at = std::max(at, e.until);
        out += e.command + "\n";
    }
    if (framesRun > at) out += "frames " + std::to_string(framesRun - at) + "\n";
    return out;
}

bool SessionRecorder::save(const std::filesystem::path& file, std::uint64_t framesRun, std::string& error) const {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        // The enclosing block closes the stream before the rename, and a failed write leaves the
        // target file as it was.
        std::ofstream out(partial, std::ios::trunc);
        if (!(out << script(framesRun)) || !out.flush()) {
            error = file.string() + ": the recording cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        error = file.string() + ": the recording cannot be written";
        return false;
    }
    return true;
}

}  // namespace citygame
