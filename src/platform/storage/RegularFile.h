#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Reads a whole file that the game takes as input (scene files, scripts, the save file). Only regular
// files are read: a FIFO, a device or a directory is refused before a byte is read, so nothing blocks or
// streams without end, and a file above `maxBytes` is refused from its size.
class RegularFile {
public:
    enum class Status { Ok, Missing, NotRegular, CannotOpen, ReadFailed, TooLarge };

    struct Result {
        Status status = Status::Ok;
        std::string bytes;
        std::string problem;  // for all but Ok: what was found, e.g. "a FIFO", "Permission denied", "20000 bytes"

        bool ok() const { return status == Status::Ok; }
    };

    static Result read(const std::filesystem::path& file, std::size_t maxBytes);

    // Tests set this to stand for a failing disk: a non-zero errno fails the read of that file after it
    // was opened. Empty in the game.
    static inline std::function<int(const std::filesystem::path&)> injectedReadError;
};

}  // namespace engine
