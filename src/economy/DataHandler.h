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

    // Reads the save file into inGameData. No file: a fresh empty record. A file that cannot be read or
    // decoded: it is copied aside to "<file>.corrupt-<N>", inGameData is a fresh empty record, and a
    // SaveFileError naming the file and the byte is thrown.
    void loadData();
    // Writes inGameData over the save file in one step; throws what failed (see AtomicFile).
    void save();
    void saveData();
    void resetData();

    const std::string& savePath() const { return path; }

private:
    std::string path;

    [[noreturn]] void failLoad(const std::string& message);
};
