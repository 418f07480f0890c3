#pragma once
#include <filesystem>
#include <string>

#include "economy/DATA.h"
#include "economy/SingeltonBase.h"

// Keeps the save file: one DATA record in the app's data directory, read once when the handler starts and
// written at every focus change and at quit. Lives for the whole run; a second handler removes itself.
class DataHandler : public SingeltonBase<DataHandler> {
public:
    std::string fileName;
    DATA inGameData;

    void start();
    void onFocusChanged(bool focused);
    void onQuit();

    // Reads the save file into inGameData; inGameData is a fresh empty record unless a record is read.
    // No file: nothing to say. A file whose bytes were read and do not decode: copied aside to
    // "<file>.corrupt-<N>" (once for the same bytes) and a SaveFileError naming the file and the byte is
    // thrown. A file that cannot be read (not a regular file, no permission, a read error, too large), of a
    // newer version, or that could not be copied aside is left as it is, nothing is saved over it for the
    // rest of the run, and a SaveFileError says so.
    void loadData();
    // Writes inGameData over the save file in one step; throws what failed (see AtomicFile). Writes nothing
    // while the file found at start is kept as it is (see loadData).
    void save();
    // save() for a control and for the focus and quit notifications: a failure is logged once, as a warning.
    void saveData();
    void resetData();

    const std::string& savePath() const { return path; }
    bool keepsFileAsFound() const { return keepFile; }

private:
    std::string path;
    bool keepFile = false;

    [[noreturn]] void keepFileAndFail(const std::string& message);
    [[noreturn]] void copyAsideAndFail(const std::string& message, const std::string& bytes);
};
