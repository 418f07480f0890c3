#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../platform/TempDirectory.h"
#include "economy/AtomicFile.h"
#include "economy/DataHandler.h"
#include "economy/SaveFileFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/AppServices.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class DataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Registration::resetStatics();
        engine::App::setDataDirectory(dir.path());
        engine::Log::clear();
    }
    void TearDown() override {
        AtomicFile::beforeReplace = nullptr;
        engine::App::setDataDirectory({});
        engine::Registration::resetStatics();
    }

    // A handler that has started in a fresh world, as the first scene would start it.
    DataHandler& startHandler(engine::World& world) {
        auto& handler = world.createObject("SaveData").addComponent<DataHandler>();
        handler.fileName = "progress.sav";
        world.step(0.02f);
        return handler;
    }

    std::filesystem::path file() const { return dir.path() / "progress.sav"; }

    bool loggedErrorNaming(const std::string& text) const {
        for (const auto& e : engine::Log::entries())
            if (e.level == engine::LogLevel::Error && e.text.find(text) != std::string::npos) return true;
        return false;
    }

    engine::testing::TempDirectory dir;
};

}  // namespace

TEST_F(DataHandlerTest, NoFileGivesAnEmptyRecordAndWritesNothingUntilAFocusChange) {
    engine::World world;
    DataHandler& handler = startHandler(world);
    EXPECT_TRUE(handler.inGameData.unlockedVehicles.empty());
    EXPECT_EQ(handler.savePath(), file().string());
    EXPECT_FALSE(std::filesystem::exists(file()));

    world.sendFocusChanged(false);
    EXPECT_EQ(SaveFileFormat::decode(readFile(file()), "saved"), DATA{});
}

TEST_F(DataHandlerTest, WhatWasSavedIsLoadedByTheNextRun) {
    {
        engine::World world;
        DataHandler& handler = startHandler(world);
        handler.inGameData.unlockedVehicles = {"Police", "Taxi", "Bus"};
        world.sendFocusChanged(true);
        handler.inGameData.unlockedVehicles.push_back("Ambulance");
        world.sendQuit();
    }
    engine::Registration::resetStatics();
    engine::World world;
    EXPECT_EQ(startHandler(world).inGameData.unlockedVehicles,
              (std::vector<std::string>{"Police", "Taxi", "Bus", "Ambulance"}));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::temporaryPath(file())));
}

TEST_F(DataHandlerTest, AnUnreadableFileIsKeptAsideAndTheErrorIsPassedOn) {
    const std::string good = SaveFileFormat::encode(DATA{{"Police", "Taxi"}});
    std::string corrupted = good;
    corrupted[12] = 'X';
    const std::vector<std::pair<const char*, std::string>> files = {
        {"truncated", good.substr(0, good.size() - 3)},
        {"corrupted", corrupted},
        {"not a save file", "{\"unlockedVehicles\": []}"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        engine::Registration::resetStatics();
        engine::Log::clear();
        writeFile(file(), bytes);

        engine::World world;
        DataHandler& handler = startHandler(world);
        EXPECT_TRUE(loggedErrorNaming(file().string()));
        EXPECT_TRUE(handler.inGameData.unlockedVehicles.empty());
        EXPECT_THROW(handler.loadData(), SaveFileError);

        const auto aside = std::filesystem::path(file().string() + ".corrupt-1");
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_TRUE(std::filesystem::exists(file().string() + ".corrupt-2")) << "the second failed load keeps its own copy";

        handler.inGameData.unlockedVehicles = {"Bike"};
        handler.saveData();
        EXPECT_EQ(SaveFileFormat::decode(readFile(file()), "saved").unlockedVehicles, std::vector<std::string>{"Bike"});
        EXPECT_EQ(readFile(aside), bytes);
    }
}

TEST_F(DataHandlerTest, ACrashBetweenWriteAndRenameLeavesTheOldFileIntact) {
    struct Crash {};
    {
        engine::World world;
        DataHandler& handler = startHandler(world);
        handler.inGameData.unlockedVehicles = {"Police"};
        handler.save();
        handler.inGameData.unlockedVehicles.push_back("Taxi");
        AtomicFile::beforeReplace = [](const std::filesystem::path& temporary) {
            EXPECT_TRUE(std::filesystem::exists(temporary));
            throw Crash{};
        };
        EXPECT_THROW(handler.save(), Crash);
        AtomicFile::beforeReplace = nullptr;
    }
    // The next run finds the old file whole, next to the abandoned temporary one.
    engine::Registration::resetStatics();
    engine::World world;
    DataHandler& handler = startHandler(world);
    EXPECT_EQ(handler.inGameData.unlockedVehicles, std::vector<std::string>{"Police"});
    EXPECT_FALSE(loggedErrorNaming("progress"));

    handler.inGameData.unlockedVehicles.push_back("Bus");
    handler.save();
    EXPECT_EQ(SaveFileFormat::decode(readFile(file()), "saved").unlockedVehicles,
              (std::vector<std::string>{"Police", "Bus"}));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::temporaryPath(file())));
}

TEST_F(DataHandlerTest, AFileThatCannotBeCreatedPassesTheErrorOnAndKeepsTheOldOne) {
    engine::World world;
    DataHandler& handler = startHandler(world);
    std::filesystem::create_directory(AtomicFile::temporaryPath(file()));  // the temporary file cannot be made
    EXPECT_THROW(handler.save(), AtomicFile::Error);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(DataHandlerTest, TheFirstHandlerStaysAndALaterOneRemovesItself) {
    engine::World world;
    DataHandler& first = startHandler(world);
    auto& second = world.createObject("SecondScene").addComponent<DataHandler>();
    engine::Handle<engine::GameObject> secondObject = &second.gameObject();
    second.fileName = "other.sav";
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(&DataHandler::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), engine::kSurvivingScene);
}

TEST_F(DataHandlerTest, InstanceMakesAHandlerWhenNoSceneHasOne) {
    engine::World world;
    DataHandler& made = DataHandler::Instance();
    EXPECT_EQ(made.gameObject().scene(), engine::kSurvivingScene);
    EXPECT_EQ(&DataHandler::Instance(), &made);
}
