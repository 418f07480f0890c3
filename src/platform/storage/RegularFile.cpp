/*
 * Reads a file into memory with POSIX calls, checking the opened descriptor instead of the path,
 * so the file that was checked is the one that is read. Type and size are tested first, then the
 * bytes are read with the limit enforced again, as the file may grow meanwhile. Problems come back
 * as a status and a text.
 */
#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor on whichever path leaves read(); a failed open leaves a negative value,
// which is not closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

RegularFile::Result RegularFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    Result result;
    const auto fail = [&](Status status, std::string problem) {
        result.status = status;
        result.problem = std::move(problem);
        // Drops what was read so far, so a failed result carries no partial content.
        result.bytes.clear();
        return result;
    };
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        return fail(error == ENOENT ? Status::Missing : Status::CannotOpen, std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail(Status::ReadFailed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail(Status::NotRegular, kindOf(info.st_mode));
    if (std::size_t(info.st_size) > maxBytes) return fail(Status::TooLarge, std::to_string(info.st_size) + " bytes");
    // Runs after the checks above, so a missing or oversized file keeps its own status.
    if (injectedReadError)
        if (int error = injectedReadError(file)) return fail(Status::ReadFailed, std::strerror(error));

    // The size may change while the file is read; never read more than one byte past the limit.
    result.bytes.resize(std::size_t(info.st_size) + 1);
    std::size_t done = 0;
    while (true) {
        // The spare byte lets a file of unchanged size reach its end without growing the buffer.
        // With a limit of 100 and a 10-byte file that keeps growing, the buffer goes 11, 22, 44,
        // 88, 101; once 101 bytes are in, the file is over the limit.
        if (done == result.bytes.size()) {
            if (done > maxBytes) break;
            result.bytes.resize(std::min(maxBytes + 1, done * 2));
        }
        ssize_t n = ::read(fd.get(), result.bytes.data() + done, result.bytes.size() - done);
        // A signal interrupted the call before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Status::ReadFailed, std::strerror(errno));
        if (n == 0) break;
        done += std::size_t(n);
    }
    if (done > maxBytes) return fail(Status::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
    // Cuts off the unused tail, which also covers a file that shrank while being read.
    result.bytes.resize(done);
    return result;
}

}  // namespace engine
