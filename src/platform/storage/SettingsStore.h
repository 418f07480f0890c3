#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Key-value settings kept in an embedded SQLite database: integer, float and string values by key.
// Every statement is prepared once with bound parameters, so keys and values are never read as SQL.
// Each write is its own committed transaction with synchronous=FULL: it is on disk when the call returns.
// A read of an absent key, or of a key stored with another type, returns the given default.
class SettingsStore {
public:
    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (or creates) the store in `file`. A file that is not a readable settings database (not a
    // database, failed integrity check, wrong schema) is renamed to "<name>.corrupt-<N>" with the first
    // free N and a fresh store is created in its place; that is reported as one Log::error line, which
    // is also placed in *error (empty when there was no problem). Returns false when no store could be
    // opened: reads then return defaults and each write is dropped with one Log::error.
    bool open(const std::filesystem::path& file, std::string* error = nullptr);
    // A store that lives in memory only, gone when closed.
    bool openInMemory();
    void close();
    bool isOpen() const { return db_ != nullptr; }

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Runs `writes` as one transaction: every write it makes is kept, or, when any of them fails (or the
    // store is closed, or the commit fails), none is and false is returned. A transaction begun inside
    // another joins it. An exception from `writes` undoes its writes and is passed on.
    bool transaction(const std::function<void()>& writes);

private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* exists = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
    };

    enum class OpenResult : int;
    // Opens and checks the database at `location`; on failure leaves the store closed.
    OpenResult openDatabase(const std::string& location, int flags, std::string* reason);
    OpenResult checkSchema(std::string* reason);
    bool prepareStatements(std::string* reason);
    // Runs a prepared write; logs one error naming the key and dropping the write when it fails.
    void runWrite(sqlite3_stmt* statement, const std::string& what);
    bool execute(const char* sql, const std::string& what);
    std::string describe() const;

    sqlite3* db_ = nullptr;
    Statements statements_;
    std::filesystem::path file_;
    bool inTransaction_ = false;
    bool transactionFailed_ = false;
};

}  // namespace engine
