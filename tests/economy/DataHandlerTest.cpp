/*
 * Runs the save handler against real files in a temporary directory and checks both what reaches
 * the disk and what must be left alone. A test starts a handler by stepping a world, changes its
 * record, and triggers a save through a focus change, a quit or a direct call. A second run is
 * imitated by resetting the statics and building a new world over the same directory. Failures are
 * provoked with static hooks or with directories placed where a file should go. The log, the hooks
 * and the data directory are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "../platform/TempDirectory.h"
#include "economy/AtomicFile.h"
#include "economy/DataHandler.h"
#include "economy/SaveFileFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/AppServices.h"
#include "platform/storage/RegularFile.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    // A file that does not exist reads as an empty string, so comparing with non-empty bytes also
    // proves that the file is there.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

class DataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data directory is set after the reset and before a handler starts, since the handler
        // looks for its file there.
        engine::Registration::resetStatics();
        engine::App::setDataDirectory(dir.path());
        engine::Log::clear();
    }
    void TearDown() override {
        // The hooks are static and would fire in later tests if left set. TearDown also runs when
        // an ASSERT ends a test early, which a reset at the end of the test body would miss.
        AtomicFile::beforeReplace = nullptr;
        engine::RegularFile::injectedReadError = nullptr;
        engine::App::setDataDirectory({});
        engine::Registration::resetStatics();
    }

    // A handler that has started in a fresh world, as the first scene would start it.
    DataHandler& startHandler(engine::World& world) {
        auto& handler = world.createObject("SaveData").addComponent<DataHandler>();
        // The name has to be set before the step, because the first step is what starts the
        // component and makes it load its file.
        handler.fileName = "progress.sav";
        world.step(0.02f);
        return handler;
    }

    std::filesystem::path file() const { return dir.path() / "progress.sav"; }

    bool loggedErrorNaming(const std::string& text) const { return countLogged(text, engine::LogLevel::Error) > 0; }

    int countLogged(const std::string& text, engine::LogLevel level) const {
        int count = 0;
        // Each entry that has the level and contains the text adds 1, so the result can tell a
        // message logged once from a repeated one.
        for (const auto& e : engine::Log::entries())
            count += e.level == level && e.text.find(text) != std::string::npos;
        return count;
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
    // Even an empty record is written as a complete file that decodes again.
    EXPECT_EQ(SaveFileFormat::decode(readFile(file()), "saved"), DATA{});
}

TEST_F(DataHandlerTest, WhatWasSavedIsLoadedByTheNextRun) {
    {
        // The inner scope destroys the first run's world before the statics are reset for the
        // second.
        engine::World world;
        DataHandler& handler = startHandler(world);
        handler.inGameData.unlockedVehicles = {"Police", "Taxi", "Bus"};
        world.sendFocusChanged(true);
        // This vehicle is added after the focus change, so that save cannot have carried it into
        // the next run; the quit has to.
        handler.inGameData.unlockedVehicles.push_back("Ambulance");
        world.sendQuit();
    }
    engine::Registration::resetForRelaunch();
    engine::World world;
    EXPECT_EQ(startHandler(world).inGameData.unlockedVehicles,
              (std::vector<std::string>{"Police", "Taxi", "Bus", "Ambulance"}));
    // The temporary file has been renamed into place, so none is left over.
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::temporaryPath(file())));
}

TEST_F(DataHandlerTest, AnUnreadableFileIsKeptAsideAndTheErrorIsPassedOn) {
    const std::string good = SaveFileFormat::encode(DATA{{"Police", "Taxi"}});
    std::string corrupted = good;
    // One byte is changed and the length stays the same, so this case cannot be caught by its size
    // as the truncated one could.
    corrupted[12] = 'X';
    const std::vector<std::pair<const char*, std::string>> files = {
        {"truncated", good.substr(0, good.size() - 3)},
        {"corrupted", corrupted},
        {"not a save file", "{\"unlockedVehicles\": []}"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // Each case begins with an empty directory; otherwise a copy set aside by the case before
        // would be mistaken for this one's.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        engine::Registration::resetForRelaunch();
        engine::Log::clear();
        writeFile(file(), bytes);

        engine::World world;
        DataHandler& handler = startHandler(world);
        EXPECT_TRUE(loggedErrorNaming(file().string()));
        EXPECT_TRUE(handler.inGameData.unlockedVehicles.empty());
        // Starting the handler logs the error and carries on with an empty record, while a direct
        // load throws. It also meets the same bad bytes a second time, which must not produce a
        // second copy.
        EXPECT_THROW(handler.loadData(), SaveFileError);

        const auto aside = std::filesystem::path(file().string() + ".corrupt-1");
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".corrupt-2")) << "the same bytes are kept once";

        handler.inGameData.unlockedVehicles = {"Bike"};
        // Once the bad bytes are kept aside, the handler may write over the original, and the copy
        // must survive that.
        handler.saveData();
        EXPECT_EQ(SaveFileFormat::decode(readFile(file()), "saved").unlockedVehicles, std::vector<std::string>{"Bike"});
        EXPECT_EQ(readFile(aside), bytes);
    }
}

TEST_F(DataHandlerTest, ACrashBetweenWriteAndRenameLeavesTheOldFileIntact) {
    // The type has no link to std::exception, so a handler that catches std::exception cannot
    // swallow it on the way out.
    struct Crash {};
    {
        engine::World world;
        DataHandler& handler = startHandler(world);
        handler.inGameData.unlockedVehicles = {"Police"};
        handler.save();
        handler.inGameData.unlockedVehicles.push_back("Taxi");
        // The hook runs when the temporary file has been written but has not yet replaced the real
        // one, and throwing there stops the save at that point.
        AtomicFile::beforeReplace = [](const std::filesystem::path& temporary) {
            EXPECT_TRUE(std::filesystem::exists(temporary));
            throw Crash{};
        };
        EXPECT_THROW(handler.save(), Crash);
        AtomicFile::beforeReplace = nullptr;
    }
    // The next run finds the old file whole, next to the abandoned temporary one.
    engine::Registration::resetForRelaunch();
    engine::World world;
    DataHandler& handler = startHandler(world);
    EXPECT_EQ(handler.inGameData.unlockedVehicles, std::vector<std::string>{"Police"});
    // A leftover temporary file is no reason for an error at start.
    EXPECT_FALSE(loggedErrorNaming("progress"));

    handler.inGameData.unlockedVehicles.push_back("Bus");
    // This save has to cope with the abandoned temporary file at the path it needs, and must leave
    // none behind.
    handler.save();
    EXPECT_EQ(SaveFileFormat::decode(readFile(file()), "saved").unlockedVehicles,
              (std::vector<std::string>{"Police", "Bus"}));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::temporaryPath(file())));
}

TEST_F(DataHandlerTest, AFileThatCannotBeCreatedPassesTheErrorOnAndKeepsTheOldOne) {
    engine::World world;
    DataHandler& handler = startHandler(world);
    // A directory cannot be opened as a file for writing, whatever rights the user running the
    // test has, so this works where removing permissions might not.
    std::filesystem::create_directory(AtomicFile::temporaryPath(file()));  // the temporary file cannot be made
    EXPECT_THROW(handler.save(), AtomicFile::Error);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(DataHandlerTest, TheFirstHandlerStaysAndALaterOneRemovesItself) {
    engine::World world;
    DataHandler& first = startHandler(world);
    auto& second = world.createObject("SecondScene").addComponent<DataHandler>();
    // The handle turns false once its object is destroyed, so the test can ask about the object
    // without touching a dangling reference.
    engine::Handle<engine::GameObject> secondObject = &second.gameObject();
    second.fileName = "other.sav";
    // Two steps leave time for the later handler to start and for its object to be removed.
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(&DataHandler::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), engine::kSurvivingScene);
}

TEST_F(DataHandlerTest, InstanceMakesAHandlerWhenNoSceneHasOne) {
    engine::World world;
    // The world has to exist before this call, since the new handler's object is created in it.
    // The second call must return the same handler, not make another.
    DataHandler& made = DataHandler::Instance();
    EXPECT_EQ(made.gameObject().scene(), engine::kSurvivingScene);
    EXPECT_EQ(&DataHandler::Instance(), &made);
}

TEST_F(DataHandlerTest, AFileThatCannotBeJudgedIsLeftAsItIsForTheWholeRun) {
    const std::string good = SaveFileFormat::encode(DATA{{"Police", "Taxi"}});
    std::string newer = good;
    newer[4] = 2;  // version 2: a later game wrote it
    struct Case {
        const char* what;
        std::function<void()> make;
        // An error number that the hook returns for each read; 0 injects nothing, and the file
        // itself is the obstacle.
        int readError;
    };
    const std::vector<Case> cases = {
        {"permission denied", [&] { writeFile(file(), good); }, EACCES},
        {"a read error", [&] { writeFile(file(), good); }, EIO},
        {"a newer version", [&] { writeFile(file(), newer); }, 0},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0); }, 0},
        {"a directory", [&] { std::filesystem::create_directory(file()); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        engine::Registration::resetForRelaunch();
        engine::Log::clear();
        c.make();
        const auto before = std::filesystem::status(file()).type();
        // Opening a FIFO for reading would block until a writer appears, so bytes are read from
        // regular files alone and stay empty for the other kinds.
        const std::string bytes = before == std::filesystem::file_type::regular ? readFile(file()) : "";
        engine::RegularFile::injectedReadError = [&](const std::filesystem::path&) { return c.readError; };
        {
            engine::World world;
            DataHandler& handler = startHandler(world);
            // Reads work again from here on, so it is the decision made at start that keeps the
            // file untouched, not a lasting error. It also drops the lambda before the case it
            // refers to goes away.
            engine::RegularFile::injectedReadError = nullptr;
            EXPECT_TRUE(handler.keepsFileAsFound());
            EXPECT_TRUE(handler.inGameData.unlockedVehicles.empty());
            // The changed record makes a wrong write visible, and the calls below give the handler
            // four chances to make one.
            handler.inGameData.unlockedVehicles = {"Bike"};
            world.sendFocusChanged(false);
            world.sendFocusChanged(true);
            handler.saveData();
            world.sendQuit();
        }
        // One error covers the failed load and all four refused saves; the next check shows that
        // no warnings were added either.
        EXPECT_EQ(countLogged(file().string(), engine::LogLevel::Error), 1);
        EXPECT_EQ(engine::Log::entries().size(), 1u) << "said once, nothing more";
        EXPECT_EQ(std::filesystem::status(file()).type(), before);
        // Empty bytes stand for the FIFO and the directory, where the type check above is all that
        // can be compared.
        if (!bytes.empty()) {
            EXPECT_EQ(readFile(file()), bytes);
        }
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".corrupt-1"));
    }
}

TEST_F(DataHandlerTest, AnUndecodableFileThatCannotBeCopiedAsideIsNeverWrittenOver) {
    const std::string bytes = "not a save file";
    writeFile(file(), bytes);
    // The copy is written through a temporary file as well, so a directory at that path makes
    // setting the bytes aside fail. Without a copy, the original is the last one and must stay.
    std::filesystem::create_directory(AtomicFile::temporaryPath(file().string() + ".corrupt-1"));
    engine::World world;
    DataHandler& handler = startHandler(world);
    EXPECT_TRUE(handler.keepsFileAsFound());
    EXPECT_TRUE(loggedErrorNaming("cannot copy it aside"));
    world.sendFocusChanged(false);
    world.sendQuit();
    EXPECT_EQ(readFile(file()), bytes);
}

TEST_F(DataHandlerTest, ASaveThatFailsIsLoggedOnceAsAWarning) {
    engine::World world;
    DataHandler& handler = startHandler(world);
    std::filesystem::create_directory(AtomicFile::temporaryPath(file()));
    world.sendFocusChanged(false);
    // With no file there, the handler starts without logging, so the single entry comes from the
    // failed save.
    ASSERT_EQ(engine::Log::entries().size(), 1u);
    EXPECT_EQ(engine::Log::entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(engine::Log::entries()[0].text.find(AtomicFile::temporaryPath(file()).string()), std::string::npos);
    EXPECT_FALSE(handler.keepsFileAsFound()) << "the next focus change tries again";
}

TEST_F(DataHandlerTest, AFileNameMustStayInsideTheDataDirectory) {
    // The file lies beside the temporary directory and borrows its unique name, so it does not
    // collide with other files there.
    const std::filesystem::path outside = dir.path().parent_path() / (dir.path().filename().string() + "-outside.sav");
    std::filesystem::create_directories(dir.path() / "saves");
    // The link leads out of the data directory without any \"..\" in the name, so looking at the
    // text of the name is not enough; the link has to be followed.
    std::filesystem::create_directory_symlink(dir.path().parent_path(), dir.path() / "up");
    const std::string outsideName = outside.filename().string();
    // The names leave by a relative path, through an existing subdirectory, by an absolute path
    // and through the link; the last one names the data directory itself, which is not a file.
    for (const std::string& name :
         {"../" + outsideName, "saves/../../" + outsideName, outside.string(), "up/" + outsideName, std::string(".")}) {
        SCOPED_TRACE(name);
        engine::Registration::resetForRelaunch();
        engine::Log::clear();
        writeFile(outside, "the player's own file");
        {
            engine::World world;
            auto& handler = world.createObject("SaveData").addComponent<DataHandler>();
            handler.fileName = name;
            world.step(0.02f);
            EXPECT_TRUE(loggedErrorNaming("expected a file inside the data directory"));
            // Both save triggers are fired, since refusing the name at load must also keep later
            // saves from reaching the outside file.
            world.sendFocusChanged(false);
            world.sendQuit();
        }
        EXPECT_EQ(readFile(outside), "the player's own file");
    }
    // This file is outside the temporary directory, so removing that directory would not take it
    // along.
    std::filesystem::remove(outside);
    engine::Registration::resetForRelaunch();
    engine::World world;
    auto& handler = world.createObject("SaveData").addComponent<DataHandler>();
    // A subdirectory is allowed as long as the path stays inside; the quit alone is enough to
    // create the file there.
    handler.fileName = "saves/progress.sav";
    world.step(0.02f);
    world.sendQuit();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saves" / "progress.sav"));
}
