/*
 * Loads the save file at start, guards it against being overwritten when it cannot be used, and
 * writes it back. start settles the path and checks that it stays in the data directory before
 * loadData opens anything. Failures take one of two ways: keepFileAndFail blocks later saves,
 * while copyAsideAndFail first secures the bytes under another name and leaves saving possible.
 * Both print the message and throw.
 */
#include "economy/DataHandler.h"

#include <iostream>

#include "economy/AtomicFile.h"
#include "economy/SaveFileFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/storage/AppServices.h"
#include "platform/storage/RegularFile.h"

namespace {

constexpr int kMaxAsideNumber = 10000;

// weakly_canonical accepts a path whose last steps do not exist yet, as before the first save. If
// it fails, ".." is removed by text alone.
std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

// A file strictly below `directory`, after symbolic links and ".." are resolved.
bool isBelow(const std::filesystem::path& file, const std::filesystem::path& directory) {
    // Compares whole steps, not characters: /data/app2/save does not pass as below /data/app,
    // because "app2" and "app" differ. A trailing slash on the directory leaves one empty step,
    // which the next line accepts as its end.
    auto [fileStep, dirStep] = std::mismatch(file.begin(), file.end(), directory.begin(), directory.end());
    if (dirStep != directory.end() && !(dirStep->empty() && std::next(dirStep) == directory.end())) return false;
    // The directory itself is refused: a step must be left over to name the file.
    return fileStep != file.end() && !fileStep->empty();
}

// Where "<file>.corrupt-<N>" keeps `bytes`: an earlier copy of the same bytes, or a new copy under the
// first free N. Empty, with `problem` set, when no copy could be made.
std::filesystem::path keepAside(const std::filesystem::path& file, const std::string& bytes, std::string& problem,
                                bool& alreadyKept) {
    alreadyKept = false;
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // Looks at the link itself, so a dangling link counts as a taken name. So does a name
        // whose status cannot be read.
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) {
            // The limit is the size of the bytes sought, as a longer file could not be equal to
            // them.
            auto earlier = engine::RegularFile::read(aside, bytes.size());
            if (earlier.ok() && earlier.bytes == bytes) {
                alreadyKept = true;
                return aside;
            }
            // If .corrupt-1 holds other bytes and .corrupt-2 is free, the copy goes to .corrupt-2.
            continue;
        }
        try {
            AtomicFile::write(aside, bytes);
            return aside;
        } catch (const AtomicFile::Error& error) {
            problem = std::string("cannot copy it aside: ") + error.what();
            return {};
        }
    }
    problem = "no free name up to .corrupt-" + std::to_string(kMaxAsideNumber) + " to copy it aside";
    return {};
}

}  // namespace

void DataHandler::start() {
    // A second handler stops here, before it touches the file.
    if (!startSingleton()) return;
    const std::filesystem::path directory = engine::App::dataDirectory();
    path = (directory / fileName).string();
    if (fileName.empty()) keepFileAndFail("DataHandler: fileName is empty, no save file to read");
    // Joining a path with an absolute name drops the directory, so such a name is refused even
    // when it points inside.
    if (std::filesystem::path(fileName).has_root_path() || !isBelow(resolved(path), resolved(directory)))
        keepFileAndFail("DataHandler: fileName '" + fileName + "': expected a file inside the data directory " +
                        directory.string() + ", found a path that leads outside it");
    loadData();
}

void DataHandler::onFocusChanged(bool) { saveData(); }

void DataHandler::onQuit() { saveData(); }

void DataHandler::keepFileAndFail(const std::string& message) {
    // Set before the throw, and never cleared in this class: a later loadData or resetData does
    // not turn saving on again.
    keepFile = true;
    const std::string text = message + "; the file is left as it is and nothing is saved over it in this run";
    std::cerr << text << '\n';
    throw SaveFileError(text);
}

void DataHandler::copyAsideAndFail(const std::string& message, const std::string& bytes) {
    std::string problem;
    bool alreadyKept = false;
    const std::filesystem::path aside = keepAside(path, bytes, problem, alreadyKept);
    // Without a copy the original holds the only bytes, so saving is blocked instead.
    if (aside.empty()) keepFileAndFail(message + "; " + problem);
    const std::string text = message + (alreadyKept ? "; already kept as '" : "; kept as '") + aside.string() + "'";
    std::cerr << text << '\n';
    throw SaveFileError(text);
}

void DataHandler::loadData() {
    // Emptied first, so that a throw below leaves an empty record and not the one from an earlier
    // load.
    inGameData = DATA{};
    if (fileName.empty()) keepFileAndFail("DataHandler: fileName is empty, no save file to read");
    auto file = engine::RegularFile::read(path, SaveFileFormat::maxFileSize);
    using Status = engine::RegularFile::Status;
    switch (file.status) {
        case Status::Missing:
            return;
        case Status::Ok:
            break;
        case Status::NotRegular:
            // No break is needed: the call is [[noreturn]].
            keepFileAndFail("save file '" + path + "': expected a regular file, found " + file.problem);
        case Status::TooLarge:
            keepFileAndFail("save file '" + path + "': expected at most " +
                            std::to_string(SaveFileFormat::maxFileSize) + " bytes, found " + file.problem);
        case Status::CannotOpen:
        case Status::ReadFailed:
            keepFileAndFail("save file '" + path + "': cannot be read (" + file.problem + ")");
    }
    try {
        inGameData = SaveFileFormat::decode(file.bytes, path);
    } catch (const SaveFileError& error) {
        // A newer file may be intact, so it is protected where it lies and not set aside as
        // corrupt.
        if (error.kind() == SaveFileError::Kind::NewerVersion) keepFileAndFail(error.what());
        copyAsideAndFail(error.what(), file.bytes);
    }
}

void DataHandler::save() {
    // Comes before the name check, so after a refused start the saves at focus changes and quit do
    // nothing and log no warning.
    if (keepFile) return;
    if (path.empty() || fileName.empty()) throw SaveFileError("DataHandler: no save file to write (fileName is empty)");
    // The record is encoded in full before the write begins, so one that cannot be encoded leaves
    // the old file untouched.
    AtomicFile::write(path, SaveFileFormat::encode(inGameData));
}

void DataHandler::saveData() {
    try {
        save();
    } catch (const std::exception& error) {
        engine::Log::warning(error.what());
    }
}

// Empties the record in memory; the file changes with the next save.
void DataHandler::resetData() { inGameData = DATA{}; }

DESCRIBE_COMPONENT(DataHandler) {
    engine::describe<DATA>("DATA").FIELD(DATA, unlockedVehicles);
    engine::describe<DataHandler>("DataHandler")
        .FIELD(DataHandler, fileName)
        .FIELD(DataHandler, inGameData)
        .OP(DataHandler, loadData)
        .OP(DataHandler, save)
        .OP(DataHandler, saveData)
        .OP(DataHandler, resetData);
}

RESET_STATICS(DataHandler) { DataHandler::forgetInstance(); }
