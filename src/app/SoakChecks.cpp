/*
 * Watches a long play-through for broken bookkeeping and damaged files. beginSession attaches a
 * log listener and an end-of-frame hook to a world; each frame then compares the balance with the
 * kit's ledger and rereads the save file and the settings store when their stamps have changed.
 * checkStoredFiles makes the same file checks on demand, also between sessions. The last balance,
 * the car list and the goods seen as owned outlive a session, so a loss across a restart is
 * noticed. The balance check runs first in a frame because it collects the names that the store
 * check looks up.
 */
#include "app/SoakChecks.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "economy/CarsPurchasing.h"
#include "economy/DataHandler.h"
#include "economy/SaveFileFormat.h"
#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/Settings.h"

namespace citygame {

namespace {

// The size and modification time of a file, or "" when there is none: what changes when it is written.
std::string stamp(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

// The settings store as the next start reads it: the integrity check and every key with its value.
bool readStore(const std::filesystem::path& file, std::map<std::string, sqlite3_int64>& ints, std::string& problem) {
    sqlite3* db = nullptr;
    // Read-write, as the next start opens it: a journal a killed run left behind is rolled back first.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed. Closing a null handle does nothing. Without the create flag, a
        // missing file is an error and no new store is made.
        problem = db ? sqlite3_errmsg(db) : "cannot be opened";
        sqlite3_close(db);
        return false;
    }
    // Waits up to two seconds for a lock held by another connection, which would otherwise fail
    // the query at once.
    sqlite3_busy_timeout(db, 2000);
    std::string verdict;
    // Runs one statement and hands each row to onRow. rc is set back to SQLITE_OK after a row to
    // keep the loop going, so it ends as SQLITE_DONE only if every step worked. A failed prepare
    // skips the loop, and finalizing a null statement is harmless.
    const auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            onRow(statement);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) problem = sqlite3_errmsg(db);
        return rc == SQLITE_DONE;
    };
    // A sound database answers with the single row "ok"; the 1 stops the check at the first
    // problem. The text is copied because SQLite's pointer does not outlive the statement.
    bool ok = query("PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        verdict = text ? text : "";
    });
    if (ok && verdict != "ok") {
        problem = "integrity check: " + verdict;
        ok = false;
    }
    ok = ok && query("SELECT key, value FROM prefs", [&](sqlite3_stmt* row) {
             if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
             const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
             ints[key ? key : ""] = sqlite3_column_int64(row, 1);
         });
    sqlite3_close(db);
    return ok;
}

}  // namespace

// The hook and the log listener both capture this, so they must be gone before the object is.
SoakChecks::~SoakChecks() { endSession(); }

void SoakChecks::fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
}

void SoakChecks::beginSession(engine::World& world) {
    // Detaches from an earlier session first, so that calling this twice does not leave two hooks
    // running.
    endSession();
    world_ = &world;
    // money_ is deliberately not reset: the first frame of a session is compared with the last
    // balance of the one before.
    earned_ = spent_ = paidIn_ = 0;  // the kit's books start again with the statics
    logListener_ = engine::Log::addListener([this](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) fail("the game logged an error: " + e.text);
    });
    hook_ = world.addHook(engine::FramePhase::EndOfFrame, [this](float) { checkFrame(); });
}

// Has to run while the world still exists, since it removes the hook from it. The ids and the
// pointer are cleared afterwards, so further calls do nothing.
void SoakChecks::endSession() {
    if (world_ && hook_) world_->removeHook(engine::FramePhase::EndOfFrame, hook_);
    if (logListener_) engine::Log::removeListener(logListener_);
    hook_ = logListener_ = 0;
    world_ = nullptr;
}

void SoakChecks::checkFrame() {
    ++counts_.frames;
    if (world_->activeSceneIndex() == 2) ++counts_.cityFrames;
    checkBalance();
    checkSaveFile("after frame " + std::to_string(world_->clock().frameCount));
    // The stamp is compared here because checkSettingsStore always does the full read;
    // checkSaveFile compares its own.
    if (const std::string now = stamp(dataDirectory_ / engine::Settings::fileName); now != storeStamp_)
        checkSettingsStore("after frame " + std::to_string(world_->clock().frameCount));
}

void SoakChecks::checkBalance() {
    const std::int64_t money = engine::Settings::getInt(SettingsKeys::money, 0);
    const GameKit::Ledger& books = GameKit::ledger();
    // Cars are learned from the showroom when it is there and watched from then on, also in a frame
    // that bought one and left the city.
    if (const CarsPurchasing* showroom = CarsPurchasing::instance.get()) {
        for (const car& c : showroom->cars) {
            // On first sight of a car its present state becomes the baseline, so one that was
            // already owned is not counted as a purchase.
            if (!carPrices_.count(c.name)) carsOwned_[c.name] = engine::Settings::getInt(c.name, 0) == 1;
            carPrices_[c.name] = c.price;
            knownGoods_.insert(c.name);
        }
    }
    std::int64_t purchases = 0;
    for (const auto& [name, price] : carPrices_) {
        const bool owned = engine::Settings::getInt(name, 0) == 1;
        if (owned && !carsOwned_[name]) {
            purchases += price;
            ++counts_.purchases;
        }
        carsOwned_[name] = owned;
    }
    // The ledger holds running totals, so the change since the last check is what can explain this
    // frame's change in balance.
    const std::int64_t dEarned = books.earned - earned_, dSpent = books.spent - spent_, dPaid = books.paidIn - paidIn_;
    earned_ = books.earned, spent_ = books.spent, paidIn_ = books.paidIn;
    counts_.earned += dEarned, counts_.spent += dSpent, counts_.paidIn += dPaid;

    if (money < 0) fail("the stored balance is " + std::to_string(money));
    // money_ starts at -1, meaning there is no earlier balance to compare with. Going from 500 to
    // 650 is explained by 200 earned and 50 spent: 200 + 0 - 50 = 150.
    if (money_ >= 0) {
        const std::int64_t explained = dEarned + dPaid - dSpent;
        // A start with no balance stored gives the first one (the menu's and the city's).
        const bool firstBalance = money_ == 0 && (money == Wallet::startingCoins || money == 100000);
        if (money - money_ != explained && !firstBalance)
            fail("the stored balance went from " + std::to_string(money_) + " to " + std::to_string(money) + ", but " +
                 std::to_string(dEarned) + " was earned, " + std::to_string(dPaid) + " paid in and " +
                 std::to_string(dSpent) + " spent");
        // Shops pay through the kit, so every car that became owned was paid for in what was spent.
        if (purchases > dSpent)
            fail("cars worth " + std::to_string(purchases) + " became owned, but " + std::to_string(dSpent) +
                 " was spent");
    }
    money_ = money;
    // In the city the wallet is the working balance and every change is stored at once.
    const bool inCity = GameControl::manager.get() != nullptr;
    // Compared only from the second city frame in a row, so the frame in which the city appears is
    // left out.
    if (inCity && cityLastFrame_ && Wallet::coins != money)
        fail("the wallet holds " + std::to_string(Wallet::coins) + " but the stored balance is " +
             std::to_string(money));
    if (Wallet::coins < 0) fail("the wallet holds " + std::to_string(Wallet::coins));
    cityLastFrame_ = inCity;
}

void SoakChecks::checkSaveFile(const std::string& when) {
    // The path comes from the registered data handler and is kept, so the file can still be
    // checked when no world is running.
    if (savePath_.empty() && world_) {
        if (const DataHandler* handler = DataHandler::registered()) savePath_ = handler->savePath();
    }
    if (savePath_.empty()) return;
    const std::string now = stamp(savePath_);
    if (now == saveStamp_) return;
    saveStamp_ = now;
    // A missing file is no failure, but its empty stamp has been recorded, so the file is checked
    // as soon as it appears.
    if (now.empty()) return;
    ++counts_.saveChecks;
    auto file = engine::RegularFile::read(savePath_, SaveFileFormat::maxFileSize);
    if (!file.ok()) return fail(when + ": the save file cannot be read: " + file.problem);
    try {
        // Decoded only to see whether it throws; the result is dropped.
        SaveFileFormat::decode(file.bytes, savePath_.string());
    } catch (const SaveFileError& error) {
        fail(when + ": " + error.what());
    }
}

void SoakChecks::checkSettingsStore(const std::string& when) {
    const std::filesystem::path file = dataDirectory_ / engine::Settings::fileName;
    // Taken before reading: if the store is written during the check, the next frame sees another
    // stamp and checks again.
    storeStamp_ = stamp(file);
    if (storeStamp_.empty()) return;
    ++counts_.storeChecks;
    std::map<std::string, sqlite3_int64> ints;
    std::string problem;
    if (!readStore(file, ints, problem)) return fail(when + ": the settings store " + file.string() + ": " + problem);
    for (const std::string& name : knownGoods_) {
        auto found = ints.find(name);
        // Both 1 and 2 count as owned here, and a key that is absent or not stored as an integer
        // counts as not owned. Names enter owned_ and never leave it, so a later loss is reported.
        const bool ownedNow = found != ints.end() && (found->second == 1 || found->second == 2);
        if (ownedNow) owned_.insert(name);
        else if (owned_.count(name)) fail(when + ": " + name + " was owned and is no longer");
    }
    counts_.owned = owned_.size();
}

void SoakChecks::checkStoredFiles(const std::string& when) {
    // Forgetting the stamp makes checkSaveFile decode the file again even if it has not changed.
    saveStamp_.clear();
    checkSaveFile(when);
    checkSettingsStore(when);
}

}  // namespace citygame
