/*
 * Writes the new bytes to a temporary file beside the target, flushes and closes it, then renames
 * it over the target and syncs the directory. The order matters: renaming before the flush could
 * leave a name pointing at incomplete data after a crash.
 */
#include "economy/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string describeErrno(const std::string& what, const std::filesystem::path& file) {
    // Reads errno, so it must run before any other call that could change it.
    return what + " '" + file.string() + "': " + std::strerror(errno);
}

// Makes the rename itself durable; a directory that cannot be synced is no failure of the write.
void syncDirectory(const std::filesystem::path& directory) {
    // A bare file name has an empty parent path, which means the current directory.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::temporaryPath(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    // The same directory keeps both files on one file system, which rename needs.
    temporary += ".tmp";
    return temporary;
}

void AtomicFile::writeTemporary(const std::filesystem::path& temporary, std::string_view bytes) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Error(Stage::Create, describeErrno("cannot create", temporary));

    std::string failure;
    std::size_t done = 0;
    while (failure.empty() && done < bytes.size()) {
        // write may take only part of the bytes, so the loop continues from done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = describeErrno("cannot write", temporary);
        else done += std::size_t(n);
    }
    if (failure.empty() && ::fsync(fd) != 0) failure = describeErrno("cannot flush", temporary);
    // Closes even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = describeErrno("cannot close", temporary);
    if (!failure.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Error(Stage::Write, failure);
    }
}

void AtomicFile::replace(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        std::string failure = describeErrno("cannot rename '" + temporary.string() + "' to", target);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Error(Stage::Replace, failure);
    }
    syncDirectory(target.parent_path());
}

void AtomicFile::write(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = temporaryPath(target);
    writeTemporary(temporary, bytes);
    if (beforeReplace) beforeReplace(temporary);
    replace(temporary, target);
}
