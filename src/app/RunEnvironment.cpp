/*
 * Gives a run the process state a new process would have and clears it away again. begin() undoes
 * an earlier run, settles the data directory, registers the component types, resets the statics,
 * opens the settings store and seeds the random source, in that order. end() resets the statics
 * and removes the directory if it was a temporary one. The destructor calls end(), so a begin()
 * that failed at the settings store is undone as well.
 */
#include "app/RunEnvironment.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "app/DemoComponents.h"
#include "app/GameRegistration.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/storage/AppServices.h"
#include "platform/storage/Settings.h"

namespace citygame {

namespace {

constexpr const char* kTemporaryPrefix = "citygame-run-";

// Removes the temporary data directories of runs that were killed: their names carry the process id, and
// only those of processes that are gone are removed.
void removeAbandonedDirectories(const std::filesystem::path& base) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kTemporaryPrefix, 0) != 0) continue;
        const std::string rest = name.substr(std::string_view(kTemporaryPrefix).size());
        const auto dash = rest.find('-');
        // For "citygame-run-4711-ab12CD" the rest is "4711-ab12CD", and what stands before the
        // dash must be digits; names of another form are left alone.
        if (dash == std::string::npos || dash == 0 || !std::all_of(rest.begin(), rest.begin() + long(dash), ::isdigit))
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        // Signal 0 sends nothing and just tests whether the process exists. A failure other than
        // ESRCH, such as EPERM, means it is there but may not be signalled, so its directory
        // stays.
        if (pid <= 0 || pid == long(::getpid()) || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

// Returns the empty path when it cannot make one.
std::filesystem::path makeTemporaryDirectory(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    removeAbandonedDirectories(base);
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards. The process
    // id in front is what removeAbandonedDirectories() reads.
    std::string pattern = (base / (kTemporaryPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        error = "expected a temporary data directory under " + base.string() + ", found it cannot be created";
        return {};
    }
    return pattern;
}

}  // namespace

bool RunEnvironment::begin(const std::filesystem::path& dataDirectory, std::uint64_t seed, std::string& error) {
    end();
    if (dataDirectory.empty()) {
        dataDirectory_ = makeTemporaryDirectory(error);
        if (dataDirectory_.empty()) return false;
        temporary_ = true;
    } else {
        dataDirectory_ = dataDirectory;
        std::error_code ec;
        std::filesystem::create_directories(dataDirectory_, ec);
        if (ec) {
            error = dataDirectory_.string() + ": expected a data directory, found it cannot be created (" +
                    ec.message() + ")";
            return false;
        }
    }
    // Set before the store is opened, so that end() also cleans up when the open fails.
    begun_ = true;
    registerComponents();
    engine::Registration::resetStatics();  // the engine's records and the game's statics, as a new process has them
    engine::App::setDataDirectory(dataDirectory_);
    std::string problem;
    if (!engine::Settings::open(dataDirectory_, &problem)) {
        error = dataDirectory_.string() + ": expected a settings store, found it cannot be opened" +
                (problem.empty() ? std::string() : " (" + problem + ")");
        return false;
    }
    // The open can succeed and still report a problem, which is kept for the caller to show.
    startupProblem_ = problem;
    engine::Random::seed(seed);
    return true;
}

void RunEnvironment::registerComponents() {
    registerGameComponents();
    registerDemoComponents();
}

void RunEnvironment::end() {
    // Makes a second call do nothing, as when begin() calls end() on a fresh object.
    if (!begun_) return;
    begun_ = false;
    startupProblem_.clear();
    engine::Registration::resetStatics();
    if (temporary_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDirectory_, ec);
    }
    temporary_ = false;
}

RunEnvironment::~RunEnvironment() { end(); }

}  // namespace citygame
