/*
 * Stores settings as rows of one SQLite table and, when a file's content is unusable, renames that
 * file and starts an empty one. Opening connects, checks integrity, checks the schema and prepares
 * the statements, in that order, and a failure at any step closes the store again. Reads share
 * prepared statements and fall back to the caller's default; writes bind their values and pass
 * through runWrite, which records a failure in transactionFailed_. transaction() reads that flag
 * to choose between COMMIT and ROLLBACK. As the statements are shared, one use must be reset
 * before the next one binds.
 */
#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

// How an attempt to open ended: usable, the file's content is unusable, or the file cannot be reached
// at all (missing directory, no permission, locked). Only unusable content is moved aside.
enum class SettingsStore::OpenResult : int { Ok, Unreadable, Unavailable };

namespace {

// The value column has no declared type, so SQLite keeps each value in the form it was bound in,
// and the getters' type checks depend on that. With a declared INTEGER type, 2.0 would be stored
// as the integer 2 and getFloat would no longer recognise it.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// SQLite keeps these beside a database (a write-ahead log holds committed data); they move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-journal", "-wal", "-shm"};
constexpr int kMaxAsideNumber = 10000;

// Every report is one log line, also when SQLite's text or a key spans several.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// Extended result codes carry the primary code in their low eight bits. SQLITE_CORRUPT_VTAB, for
// example, is 267, and 267 & 0xff is 11, which is SQLITE_CORRUPT.
bool isContentError(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the viewed characters
// must outlive the step that follows. The length is passed explicitly, so the view needs no
// terminating zero.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of an empty text.
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a statement and drops its bindings when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // Resetting first ends the execution, including the read lock of a select that stopped on
        // a row; binding to a statement that is still active would be refused. Resetting keeps the
        // bindings, so they are cleared separately, which drops pointers into the caller's
        // strings.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    // Borrowed: the store finalizes it in close().
    sqlite3_stmt* statement_;
};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // Appending with += extends the file name itself, so "prefs.db" becomes "prefs.db-wal"; the /
    // operator would add a directory level instead.
    result += std::string(suffix);
    return result;
}

// The link itself is examined, not its target, so a dangling symbolic link also counts as taken. A
// status that cannot be determined is not not_found either, so such a name is passed over.
bool pathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Renames `file` and its companions to "<file>.corrupt-<N>" with the first N under which nothing exists.
bool moveAside(const std::filesystem::path& file, std::filesystem::path* aside, std::string* reason) {
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        const auto candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        bool taken = pathTaken(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || pathTaken(withSuffix(candidate, suffix));
        if (taken) continue;

        std::error_code ec;
        // The database itself moves last. If a companion cannot be renamed, the database keeps its
        // name and the caller creates no new one, so a fresh database never starts beside the old
        // one's log.
        for (const char* suffix : kCompanionSuffixes) {
            const auto companion = withSuffix(file, suffix);
            if (!pathTaken(companion)) continue;
            std::filesystem::rename(companion, withSuffix(candidate, suffix), ec);
            if (ec) {
                *reason = "could not rename '" + companion.string() + "': " + ec.message();
                return false;
            }
        }
        std::filesystem::rename(file, candidate, ec);
        if (ec) {
            *reason = ec.message();
            return false;
        }
        *aside = candidate;
        return true;
    }
    *reason = "no free name up to .corrupt-" + std::to_string(kMaxAsideNumber);
    return false;
}

}  // namespace

SettingsStore::~SettingsStore() { close(); }

// Finalizing or closing a null pointer does nothing in SQLite, so this also works on a store that
// was never opened or only partly opened. Statements go before the connection, and all handles are
// nulled because db_ is what the other methods test for being open.
void SettingsStore::close() {
    for (sqlite3_stmt* statement :
         {statements_.select, statements_.upsert, statements_.exists, statements_.remove, statements_.removeAll}) {
        sqlite3_finalize(statement);
    }
    statements_ = {};
    sqlite3_close_v2(db_);  // undoes a transaction left open
    db_ = nullptr;
    inTransaction_ = false;
}

bool SettingsStore::openInMemory() {
    close();
    // describe() recognises an in-memory store by its empty path.
    file_.clear();
    std::string reason;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
    if (openDatabase(":memory:", flags, &reason) == OpenResult::Ok) return true;
    Log::error(oneLine("In-memory settings store could not be created (" + reason + ")"));
    return false;
}

bool SettingsStore::open(const std::filesystem::path& file, std::string* error) {
    close();
    // Set before the attempt and kept after a failure, so that later messages about dropped writes
    // still name the file.
    file_ = file;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string reason;
    const OpenResult result = openDatabase(file.string(), flags, &reason);
    if (result == OpenResult::Ok) {
        if (error) error->clear();
        return true;
    }

    std::string message = "Settings store '" + file.string() + "' ";
    std::error_code ec;
    // Only a regular file is moved aside; a directory or a device at this path stays where it is.
    if (result == OpenResult::Unreadable && std::filesystem::is_regular_file(file, ec)) {
        message += "could not be read (" + reason + ")";
        std::filesystem::path aside;
        std::string moveReason;
        // openDatabase has already closed its connection by now, which matters on platforms that
        // refuse to rename an open file.
        if (!moveAside(file, &aside, &moveReason)) {
            message += " and could not be moved aside (" + moveReason + "); settings will not be saved";
        } else if (std::string freshReason; openDatabase(file.string(), flags, &freshReason) != OpenResult::Ok) {
            message += "; moved it to '" + aside.string() + "' but could not create a new store (" + freshReason +
                       "); settings will not be saved";
        } else {
            message += "; moved it to '" + aside.string() + "' and started with empty settings";
        }
    } else {
        message += "could not be opened (" + reason + "); settings will not be saved";
    }
    message = oneLine(std::move(message));
    Log::error(message);
    if (error) *error = message;
    // Recovery counts as success: a true result with a non-empty error means the store works but
    // the earlier settings were set aside.
    return isOpen();
}

SettingsStore::OpenResult SettingsStore::openDatabase(const std::string& location, int flags, std::string* reason) {
    // The text is taken by value because SQLite's message belongs to the connection, and close()
    // would free it before it could be reported.
    const auto fail = [&](OpenResult result, std::string why) {
        *reason = std::move(why);
        close();
        return result;
    };
    const auto sqliteFailure = [&](int code) {
        return fail(isContentError(code) ? OpenResult::Unreadable : OpenResult::Unavailable, sqlite3_errmsg(db_));
    };

    // SQLite usually hands back a connection even when opening fails, and it holds the message and
    // must still be closed. It is null only when memory for it ran out, so the text then comes
    // from the code alone.
    if (const int rc = sqlite3_open_v2(location.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) {
        return db_ ? sqliteFailure(rc) : fail(OpenResult::Unavailable, sqlite3_errstr(rc));
    }
    // A lock held by another connection is waited for up to 1000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 1000);
    // Opening a connection does not yet read the file, so content that is no database may first
    // show up as an error from this statement or the check after it.
    if (const int rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return sqliteFailure(rc);
    }

    // The argument 1 stops the check at the first problem. Damage can be reported as an ordinary
    // row of text, so getting a row is not enough: it must say "ok".
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // Copied now because the column's text belongs to the statement and is gone once that is
        // finalized.
        verdict = text ? text : "";
    }
    if (rc != SQLITE_ROW) {
        // With a statement still alive, sqlite3_close_v2 would postpone the real close and keep
        // the file open while open() tries to rename it.
        sqlite3_finalize(check);
        return sqliteFailure(rc);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") return fail(OpenResult::Unreadable, "failed integrity check: " + verdict);

    // checkSchema has already filled in the reason, so only the closing remains to be done.
    if (const OpenResult schema = checkSchema(reason); schema != OpenResult::Ok) {
        close();
        return schema;
    }
    // This counts as Unavailable whatever the error code, so a file that passed the earlier checks
    // is not moved aside.
    if (!prepareStatements(reason)) return fail(OpenResult::Unavailable, *reason);
    return OpenResult::Ok;
}

// Accepts a database whose prefs table has the columns key (the primary key) and value; other tables,
// indexes and columns (a later version's, a user's own tooling) are left as they are. Creates the prefs
// table in an empty database; a database of other tables only is not a settings store.
SettingsStore::OpenResult SettingsStore::checkSchema(std::string* reason) {
    const auto sqliteFailure = [&](int code) {
        *reason = sqlite3_errmsg(db_);
        return isContentError(code) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    // Setting rc back to SQLITE_OK after a row keeps the loop going; it ends on SQLITE_DONE, which
    // is returned as SQLITE_OK, or on an error, which is returned unchanged. When preparing fails,
    // the loop never runs and finalizing the null statement does nothing.
    const auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            onRow(statement);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    const auto columnText = [](sqlite3_stmt* statement, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text ? text : "");
    };

    bool hasPrefs = false;
    std::string other;
    int rc = query("SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* row) {
        const std::string type = columnText(row, 0);
        const std::string name = columnText(row, 1);
        // The type must match as well, so a view named prefs does not count as the table. Names
        // starting with "sqlite_" are SQLite's own and do not make a database foreign; of the
        // rest, the first is kept for the message.
        if (type == "table" && name == "prefs") hasPrefs = true;
        else if (name.rfind("sqlite_", 0) != 0 && other.empty()) other = type + " '" + name + "'";
    });
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    if (!hasPrefs && !other.empty()) {
        *reason = "wrong schema: found " + other + " but no table 'prefs'";
        return OpenResult::Unreadable;
    }
    if (!hasPrefs) {
        // Reached for a new file, an in-memory database or an existing database with no objects of
        // its own.
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenResult::Ok : sqliteFailure(rc);
    }

    std::string columns;
    bool hasValue = false;
    bool keyIsPrimary = false;
    int primaryColumns = 0;
    // In each row, column 1 is the column's name and column 5 its position within the primary key,
    // counted from 1, or 0 when it is not part of it.
    rc = query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        const std::string name = columnText(row, 1);
        columns += (columns.empty() ? "" : ", ") + name;
        const bool primary = sqlite3_column_int(row, 5) != 0;
        primaryColumns += primary;
        if (name == "key" && primary) keyIsPrimary = true;
        if (name == "value") hasValue = true;
    });
    if (rc != SQLITE_OK) return sqliteFailure(rc);
    // key must be the whole primary key. With a key over (key, section) the positions are 1 and 2,
    // primaryColumns is 2 and the table is refused, because one key could then have several rows
    // and a write would not replace the old value.
    if (!hasValue || !keyIsPrimary || primaryColumns != 1) {
        *reason = "wrong schema: table 'prefs' has columns (" + columns + "), expected (key, value) keyed by key";
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

bool SettingsStore::prepareStatements(std::string* reason) {
    // Preparing resolves the table and column names, so checkSchema must have run first. OR
    // REPLACE deletes the old row and inserts a new one, so extra columns in an existing table go
    // back to their defaults on each write.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&statements_.select, "SELECT value FROM prefs WHERE key = ?1"},
        {&statements_.upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&statements_.exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&statements_.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&statements_.removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        // On failure, the statements prepared so far stay in statements_, and the caller's close()
        // finalizes them.
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            *reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

std::string SettingsStore::describe() const {
    if (!file_.empty()) return "Settings store '" + file_.string() + "'";
    return isOpen() ? "In-memory settings store" : "Settings store";
}

namespace {

// Runs the select statement for `key` and hands the found value to `read`; returns `fallback` when the
// key is absent, when the store is closed or when reading fails.
template <typename T, typename Read>
T readValue(sqlite3* db, sqlite3_stmt* select, std::string_view key, T fallback, const std::string& store, Read read) {
    if (!db) return fallback;
    StatementUse use(select);
    bindText(select, 1, key);
    const int rc = sqlite3_step(select);
    // The result is built before `use` resets the statement, so `read` may look at column memory
    // but must return a copy of it.
    if (rc == SQLITE_ROW) return read(select, std::move(fallback));
    // SQLITE_DONE means there is no such row, which is normal and not logged.
    if (rc != SQLITE_DONE) {
        Log::error(oneLine(store + ": could not read key '" + std::string(key) + "' (" + sqlite3_errmsg(db) + ")"));
    }
    return fallback;
}

}  // namespace

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    return readValue(db_, statements_.select, key, defaultValue, describe(), [](sqlite3_stmt* row, int fallback) {
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 value = sqlite3_column_int64(row, 0);
        // A stored integer may have 64 bits. With a 32-bit int, 3000000000 gives the fallback
        // instead of wrapping to a negative number.
        const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : fallback;
    });
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    return readValue(db_, statements_.select, key, defaultValue, describe(), [](sqlite3_stmt* row, float fallback) {
        // Integers are not converted: after setInt("volume", 2), getFloat("volume") returns the
        // fallback.
        return sqlite3_column_type(row, 0) == SQLITE_FLOAT ? static_cast<float>(sqlite3_column_double(row, 0))
                                                           : fallback;
    });
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    return readValue(db_, statements_.select, key, std::string(defaultValue), describe(),
                     [](sqlite3_stmt* row, std::string fallback) {
                         if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return fallback;
                         const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                         // The byte count is asked for after the text, so it is the length of the
                         // UTF-8 form, and a string containing zero bytes comes back whole.
                         return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
                     });
}

bool SettingsStore::hasKey(std::string_view key) const {
    // The stored type is not looked at, so this can be true for a key whose getInt still returns
    // the default.
    return readValue(db_, statements_.exists, key, false, describe(), [](sqlite3_stmt*, bool) { return true; });
}

void SettingsStore::setInt(std::string_view key, int value) {
    // A closed store has no statement to bind to, but runWrite is still called so that the dropped
    // write is logged and counted as failed.
    if (db_) {
        bindText(statements_.upsert, 1, key);
        sqlite3_bind_int64(statements_.upsert, 2, value);
    }
    runWrite(statements_.upsert, "store key '" + std::string(key) + "'");
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (db_) {
        bindText(statements_.upsert, 1, key);
        // SQLite binds a NaN as NULL. In a table made by kCreateTable the NOT NULL rule then
        // rejects the write, and the earlier value stays.
        sqlite3_bind_double(statements_.upsert, 2, value);
    }
    runWrite(statements_.upsert, "store key '" + std::string(key) + "'");
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    if (db_) {
        bindText(statements_.upsert, 1, key);
        bindText(statements_.upsert, 2, value);
    }
    runWrite(statements_.upsert, "store key '" + std::string(key) + "'");
}

void SettingsStore::deleteKey(std::string_view key) {
    if (db_) bindText(statements_.remove, 1, key);
    runWrite(statements_.remove, "delete key '" + std::string(key) + "'");
}

void SettingsStore::deleteAll() { runWrite(statements_.removeAll, "delete all keys"); }

// Steps a statement whose parameters the caller has already bound. A failure does not interrupt
// the caller; it stays in transactionFailed_ until the next outermost transaction clears it.
void SettingsStore::runWrite(sqlite3_stmt* statement, const std::string& what) {
    if (!db_) {
        Log::error(oneLine(describe() + " is not open; could not " + what));
        transactionFailed_ = true;
        return;
    }
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::error(oneLine(describe() + ": could not " + what + " (" + sqlite3_errmsg(db_) + ")"));
        transactionFailed_ = true;
    }
}

bool SettingsStore::execute(const char* sql, const std::string& what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::error(oneLine(describe() + ": could not " + what + " (" + sqlite3_errmsg(db_) + ")"));
    return false;
}

bool SettingsStore::transaction(const std::function<void()>& writes) {
    // A nested call neither commits nor rolls back; the outermost one does. Its result also
    // reflects writes that failed earlier in the outer transaction, since they share one flag.
    if (inTransaction_) {
        writes();
        return !transactionFailed_;
    }
    if (!db_) {
        Log::error(oneLine(describe() + " is not open; could not begin a transaction"));
        return false;
    }
    // IMMEDIATE takes the write lock at once, so a database locked elsewhere fails here, before
    // `writes` has run, and not halfway through.
    if (!execute("BEGIN IMMEDIATE", "begin a transaction")) return false;
    inTransaction_ = true;
    transactionFailed_ = false;
    const auto undo = [this] {
        inTransaction_ = false;
        // SQLite ends a transaction by itself after some errors, such as a full disk, and is then
        // back in autocommit mode, where ROLLBACK would only fail. db_ is null if `writes` closed
        // the store.
        if (db_ && !sqlite3_get_autocommit(db_)) execute("ROLLBACK", "undo a transaction");
    };
    try {
        writes();
    } catch (...) {
        undo();
        throw;
    }
    // A failed COMMIT can leave the transaction open, so it falls through to undo() just as a
    // failed write does.
    if (!transactionFailed_ && execute("COMMIT", "commit a transaction")) {
        inTransaction_ = false;
        return true;
    }
    undo();
    return false;
}

}  // namespace engine
