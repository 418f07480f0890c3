/*
 * Tests SettingsStore against real SQLite files in a temporary directory. Small helpers read and
 * write raw bytes or run SQL through a separate connection, so a test can prepare or damage a file
 * without using the store. The tests cover typed values, commits, deletion, unreadable files that
 * are moved aside, stores that cannot be opened, and transactions. Errors are checked both through
 * the text that open hands back and through the shared Log, which the fixture clears around a
 * test.
 */
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "../TempDirectory.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, which the comparisons of moved files rely on. A file that
// cannot be opened yields an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens its own connection, so the change reaches the file without the store taking part. The
// ASSERT macros need a void function, and a failure leaves this helper but not the calling test.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Filters the log by level, so messages of other levels do not disturb the counts in the tests.
std::vector<LogEntry> errors() {
    std::vector<LogEntry> result;
    for (const auto& entry : Log::entries()) {
        if (entry.level == LogLevel::Error) result.push_back(entry);
    }
    return result;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }
    void TearDown() override { Log::clear(); }

    testing::TempDirectory dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const fs::path file = dir.path() / "settings.db";
};

// Keys come from scene data: names of cars and suits, typed by designers.
const char* const kAwkwardKeys[] = {
    "money", "Robert'); DROP TABLE prefs;--",    "a\"b'c;d", "SELECT * FROM prefs WHERE 1=1 OR key=''", "Café-ß-日本",
    "",      "key with spaces and %_ wildcards",
};

TEST_F(SettingsStoreTest, ValuesOfEveryTypeSurviveCloseAndReopenUnderAwkwardKeys) {
    {
        // This store is destroyed at the end of the block, so the values checked further down come
        // from the file and not from memory.
        SettingsStore store;
        ASSERT_TRUE(store.open(file));
        int n = 0;
        for (const char* key : kAwkwardKeys) {
            const std::string k = key;
            // The suffix gives the three types separate keys; under one shared key the last write
            // would replace the earlier ones.
            store.setInt(k + "#int", 1000 + n);
            store.setFloat(k + "#float", 0.5f + static_cast<float>(n));
            store.setString(k + "#string", "value of " + k + " ' ; DROP");
            ++n;
        }
        store.setInt("lowest", INT32_MIN);
        // 0.1f has no exact binary form, so the exact comparison after reopening fails if the
        // value is rounded on its way through the file.
        store.setFloat("precise", 0.1f);
        store.setString("empty", "");
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    int n = 0;
    for (const char* key : kAwkwardKeys) {
        const std::string k = key;
        EXPECT_EQ(store.getInt(k + "#int"), 1000 + n) << k;
        EXPECT_EQ(store.getFloat(k + "#float"), 0.5f + static_cast<float>(n)) << k;
        EXPECT_EQ(store.getString(k + "#string"), "value of " + k + " ' ; DROP") << k;
        ++n;
    }
    EXPECT_EQ(store.getInt("lowest"), INT32_MIN);
    EXPECT_EQ(store.getFloat("precise"), 0.1f);
    EXPECT_TRUE(store.hasKey("empty"));
    // The default differs from the stored text, which tells a stored empty string from an absent
    // key.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsStoreTest, AWriteIsCommittedWhenItReturns) {
    SettingsStore writer;
    ASSERT_TRUE(writer.open(file));
    writer.setInt("money", 250);

    SettingsStore reader;  // a second connection sees only what is committed to the file
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.getInt("money"), 250);
}

TEST_F(SettingsStoreTest, ReadOfAnotherTypeOrAbsentKeyReturnsTheDefault) {
    SettingsStore store;
    ASSERT_TRUE(store.openInMemory());
    store.setInt("i", 3);
    store.setFloat("f", 2.5f);
    store.setString("s", "12");

    // The defaults here differ from zero and from the stored values, so a converted value could
    // not pass for the default.
    EXPECT_EQ(store.getFloat("i", -1.f), -1.f);
    EXPECT_EQ(store.getString("i", "d"), "d");
    EXPECT_EQ(store.getInt("f", -1), -1);
    EXPECT_EQ(store.getString("f", "d"), "d");
    EXPECT_EQ(store.getInt("s", -1), -1);  // no conversion of "12"
    EXPECT_EQ(store.getFloat("s", -1.f), -1.f);
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getFloat("absent"), 0.f);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_FALSE(store.hasKey("absent"));
}

TEST_F(SettingsStoreTest, OverwritingAKeyWithAnotherTypeReplacesTheValue) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("CurrentSuit", 4);
    store.setString("CurrentSuit", "Ninja");
    // The integer must be gone and not merely hidden: a key holds one value of one type, whichever
    // was written last.
    EXPECT_EQ(store.getInt("CurrentSuit", -1), -1);
    EXPECT_EQ(store.getString("CurrentSuit"), "Ninja");
    store.setFloat("CurrentSuit", 1.25f);
    EXPECT_EQ(store.getString("CurrentSuit", "none"), "none");
    EXPECT_EQ(store.getFloat("CurrentSuit"), 1.25f);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setString("Robert'); DROP TABLE prefs;--", "x");

    store.deleteKey("a");
    // Deleting an absent key has no effect on the others; b is still readable below.
    store.deleteKey("never stored");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b"), 2);

    store.deleteAll();
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("Robert'); DROP TABLE prefs;--"));
    store.setInt("c", 3);  // the table is still there
    EXPECT_EQ(store.getInt("c"), 3);
}

TEST_F(SettingsStoreTest, AnEmptyFileBecomesAFreshStoreWithoutError) {
    writeBytes(file, "");
    SettingsStore store;
    // Starts with text so that the check for an empty string proves that a successful open clears
    // the message.
    std::string error = "stale";
    ASSERT_TRUE(store.open(file, &error));
    EXPECT_EQ(error, "");
    store.setInt("money", 5);
    EXPECT_EQ(store.getInt("money"), 5);
    EXPECT_FALSE(fs::exists(dir.path() / "settings.db.corrupt-1"));
}

// One kind of unusable file: name labels the test, make writes the file at the given path, and
// reason is text that the error must contain.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

class UnreadableSettingsFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFile> {};

// Follows a bad file through its whole course: open still succeeds, the old bytes survive under a
// new name, and the replacement store keeps what is written to it.
TEST_P(UnreadableSettingsFile, IsMovedAsideWithOneErrorAndAFreshStorePersists) {
    GetParam().make(file);
    // Taken before open, since afterwards the path holds the fresh store.
    const std::string badBytes = readBytes(file);

    std::string error;
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(file, &error));
        store.setInt("money", 77);
    }

    const auto logged = errors();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text, error);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_NE(error.find("settings.db.corrupt-1"), std::string::npos) << error;
    // The message has to stay on one line, even where it includes text from SQLite.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(readBytes(dir.path() / "settings.db.corrupt-1"), badBytes);

    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(file, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(reopened.getInt("money"), 77);
    // Still the one error from the first open, so opening the replacement added none.
    EXPECT_EQ(errors().size(), 1u);
}

void garbage(const fs::path& file) {
    std::string bytes;
    // A fixed start value makes the sequence, and so the file, the same in every run. The top byte
    // of each 64-bit state becomes one byte of the file.
    std::uint64_t x = 0x1234567;
    for (int i = 0; i < 5000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        bytes.push_back(static_cast<char>(x >> 56));
    }
    writeBytes(file, bytes);
}

void damagedPages(const fs::path& file) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(file));
        // The values alone take 400 * 40 = 16000 bytes, so the file reaches well past the bytes
        // overwritten below.
        for (int i = 0; i < 400; ++i) store.setString("car " + std::to_string(i), std::string(40, 'x'));
    }
    // Opening for both input and output keeps the existing content; output alone would truncate
    // the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // The damage covers offsets 4104 to 4167. SQLite's header at the start of the file stays
    // intact, so the file still looks like a database and the failure comes from reading its
    // content.
    f.seekp(4096 + 8);
    f << std::string(64, '\xff');
}

// The last argument turns BadFile::name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SettingsStoreTest, UnreadableSettingsFile,
    ::testing::Values(
        BadFile{"RandomBytes", garbage, "not a database"},
        BadFile{"TextFile", [](const fs::path& f) { writeBytes(f, "money=100\nsound=1\n"); }, "not a database"},
        BadFile{"OtherTables", [](const fs::path& f) { runSql(f, "CREATE TABLE saves (id INTEGER)"); }, "wrong schema"},
        BadFile{"PrefsWithOtherColumns",
                [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (name TEXT, amount INTEGER)"); }, "wrong schema"},
        BadFile{"DamagedPages", damagedPages, "could not be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AStoreWithMoreThanThePrefsTableIsUsedAsItIs) {
    for (const char* extra : {"CREATE INDEX prefs_by_value ON prefs (value)", "CREATE TABLE notes (text TEXT)",
                              "ALTER TABLE prefs ADD COLUMN changed INTEGER"}) {
        SCOPED_TRACE(extra);
        // Each statement starts from an empty directory and log, because the previous round left
        // an altered database behind.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        Log::clear();
        {
            SettingsStore store;
            ASSERT_TRUE(store.open(file));
            store.setInt("money", 500);
        }
        runSql(file, extra);
        SettingsStore store;
        std::string error;
        // An extra index, table or column is no reason to move the file aside, unlike a missing
        // prefs table or one with other columns.
        ASSERT_TRUE(store.open(file, &error));
        EXPECT_EQ(error, "");
        EXPECT_EQ(store.getInt("money"), 500);
        store.setInt("money", 600);
        EXPECT_EQ(store.getInt("money"), 600);
        EXPECT_TRUE(errors().empty());
        EXPECT_FALSE(fs::exists(dir.path() / "settings.db.corrupt-1"));
    }
}

TEST_F(SettingsStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
    writeBytes(dir.path() / "settings.db.corrupt-1", "first bad file");
    writeBytes(file, "second bad file, not a database either .............................................");
    // The number after corrupt- goes up until it finds a free name: 1 is taken here, so this
    // content must arrive under 2.
    const std::string secondBytes = readBytes(file);

    SettingsStore store;
    std::string error;
    ASSERT_TRUE(store.open(file, &error));

    EXPECT_EQ(readBytes(dir.path() / "settings.db.corrupt-1"), "first bad file");
    EXPECT_EQ(readBytes(dir.path() / "settings.db.corrupt-2"), secondBytes);
    EXPECT_NE(error.find("settings.db.corrupt-2"), std::string::npos) << error;
}

TEST_F(SettingsStoreTest, WithoutAnyStoreReadsGiveDefaultsAndEachWriteLogsOneError) {
    writeBytes(dir.path() / "plain-file", "x");
    const fs::path directoryInTheWay = dir.path() / "taken";
    fs::create_directories(directoryInTheWay);

    // Two ways for open to fail: a parent that is a regular file, and a directory at the
    // database's own path.
    for (const fs::path& unusable : {dir.path() / "plain-file" / "settings.db", directoryInTheWay}) {
        Log::clear();
        SettingsStore store;
        std::string error;
        EXPECT_FALSE(store.open(unusable, &error)) << unusable;
        ASSERT_EQ(errors().size(), 1u) << unusable;
        EXPECT_EQ(errors()[0].text, error);
        EXPECT_NE(error.find(unusable.string()), std::string::npos) << error;

        EXPECT_EQ(store.getInt("money", 9), 9);
        EXPECT_EQ(store.getString("avatarnameis", "x"), "x");
        EXPECT_FALSE(store.hasKey("money"));
        store.setInt("money", 1);
        store.setString("avatarnameis", "Ann");
        store.deleteAll();
        // One error from open plus one each from setInt, setString and deleteAll makes four; the
        // reads before them add nothing.
        EXPECT_EQ(errors().size(), 4u);
    }
    EXPECT_TRUE(fs::is_directory(directoryInTheWay));  // what is there is not moved or replaced
    EXPECT_FALSE(fs::exists(dir.path() / "taken.corrupt-1"));
}

// A write that the disk refuses half-way through a group of writes: a trigger, added behind the store's
// back, aborts every insert of the key "refused".
void refuseKey(const fs::path& file) {
    // RAISE(ABORT) undoes the failing statement but leaves SQLite's transaction open, so the
    // earlier writes go away only if the store rolls them back.
    runSql(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
}

TEST_F(SettingsStoreTest, ATransactionKeepsAllItsWritesOrNone) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("money", 500);
    refuseKey(file);

    EXPECT_TRUE(store.transaction([&] {
        store.setInt("money", 200);
        store.setInt("CarA", 1);
    }));
    // The write of CarC comes after the refused one and must be lost too, as must CarB from the
    // nested call. The whole group logs a single error.
    EXPECT_FALSE(store.transaction([&] {
        store.setInt("money", 0);
        store.transaction([&] { store.setString("CarB", "x"); });  // joins the outer one
        store.setInt("refused", 1);
        store.setInt("CarC", 1);
    }));
    EXPECT_EQ(errors().size(), 1u);
    // An exception thrown by the callback reaches the caller, and the write made before it is
    // undone.
    EXPECT_THROW(store.transaction([&] {
        store.setInt("money", 1);
        throw std::runtime_error("thrown half-way");
    }),
                 std::runtime_error);

    store.close();
    runSql(file, "DROP TRIGGER refuse");
    ASSERT_TRUE(store.open(file));
    // Money went from 500 to 200 in the committed group; the later 0 and 1 belonged to groups that
    // were rolled back.
    EXPECT_EQ(store.getInt("money"), 200);
    EXPECT_EQ(store.getInt("CarA"), 1);
    EXPECT_FALSE(store.hasKey("CarB"));
    EXPECT_FALSE(store.hasKey("refused"));
    EXPECT_FALSE(store.hasKey("CarC"));
    store.setInt("after", 1);  // the store takes single writes again
    EXPECT_EQ(store.getInt("after"), 1);
}

TEST_F(SettingsStoreTest, ATransactionOnAClosedStoreKeepsNothing) {
    SettingsStore store;
    bool ran = false;
    // The callback is not run at all when there is no open store, so its other effects do not
    // happen either.
    EXPECT_FALSE(store.transaction([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace engine
