#include "economy/DataHandler.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "economy/AtomicFile.h"
#include "economy/SaveFileFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/storage/AppServices.h"

namespace {

// The first free "<file>.corrupt-<N>", N from 1.
std::filesystem::path copyAside(const std::filesystem::path& file, std::string& problem) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        if (std::filesystem::copy_file(file, aside, ec)) return aside;
        problem = "cannot copy it aside to '" + aside.string() + "': " + ec.message();
        return {};
    }
    problem = "no free name to copy it aside";
    return {};
}

}  // namespace

void DataHandler::start() {
    if (!startSingleton()) return;
    path = (engine::App::dataDirectory() / fileName).string();
    loadData();
}

void DataHandler::onFocusChanged(bool) { save(); }

void DataHandler::onQuit() { save(); }

void DataHandler::failLoad(const std::string& message) {
    inGameData = DATA{};
    std::string problem;
    std::filesystem::path aside = copyAside(path, problem);
    std::string text = message + (aside.empty() ? "; " + problem : "; kept as '" + aside.string() + "'");
    std::cerr << text << '\n';
    throw SaveFileError(text);
}

void DataHandler::loadData() {
    std::error_code ec;
    if (fileName.empty()) throw SaveFileError("DataHandler: fileName is empty, no save file to read");
    if (!std::filesystem::exists(path, ec)) {
        inGameData = DATA{};
        return;
    }
    std::ifstream fileStream(path, std::ios::binary);
    if (!fileStream) failLoad("save file '" + path + "': cannot be opened for reading");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) failLoad("save file '" + path + "': cannot be read: " + ec.message());
    if (size > SaveFileFormat::maxFileSize)
        failLoad("save file '" + path + "': at byte 0: expected at most " +
                 std::to_string(SaveFileFormat::maxFileSize) + " bytes, found " + std::to_string(size));
    std::string bytes((std::istreambuf_iterator<char>(fileStream)), std::istreambuf_iterator<char>());
    bool readFailed = fileStream.bad();
    fileStream.close();
    if (readFailed) failLoad("save file '" + path + "': cannot be read");
    try {
        inGameData = SaveFileFormat::decode(bytes, path);
    } catch (const SaveFileError& error) {
        failLoad(error.what());
    }
}

void DataHandler::save() {
    if (path.empty() || fileName.empty()) throw SaveFileError("DataHandler: no save file to write (fileName is empty)");
    try {
        AtomicFile::write(path, SaveFileFormat::encode(inGameData));
    } catch (const AtomicFile::Error& error) {
        if (error.stage() != AtomicFile::Stage::Create) engine::Log::warning(error.what());
        throw;
    } catch (const SaveFileError& error) {
        engine::Log::warning(error.what());
        throw;
    }
}

void DataHandler::saveData() { save(); }

void DataHandler::resetData() { inGameData = DATA{}; }

DESCRIBE_COMPONENT(DataHandler) {
    engine::describe<DATA>("DATA").field("unlockedVehicles", &DATA::unlockedVehicles);
    engine::describe<DataHandler>("DataHandler")
        .field("fileName", &DataHandler::fileName)
        .field("inGameData", &DataHandler::inGameData)
        .op("loadData", &DataHandler::loadData)
        .op("save", &DataHandler::save)
        .op("saveData", &DataHandler::saveData)
        .op("resetData", &DataHandler::resetData);
}

RESET_STATICS(DataHandler) { DataHandler::forgetInstance(); }
