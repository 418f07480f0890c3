/*
 * Forwards settings calls to one process-wide SettingsStore and counts the calls that may change
 * what it holds. Readers can cache a value together with revision() and read it again once the
 * number differs. Getters leave the count alone.
 */
#include "platform/storage/Settings.h"

#include <system_error>

#include "platform/core/Registration.h"

namespace engine {
namespace {

// The second static opens the store in memory exactly once, on first use, so no caller meets an
// unopened store.
SettingsStore& store() {
    static SettingsStore instance;
    static const bool started = instance.openInMemory();
    (void)started;
    return instance;
}

std::uint64_t changes = 1;  // never goes back, so a revision once seen is never seen again for other values

}  // namespace

std::uint64_t Settings::revision() { return changes; }

bool Settings::open(const std::filesystem::path& dataDirectory, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);  // a failure shows up as the store's open error
    // Counted before the outcome is known, so a failed open also makes cached values stale.
    ++changes;
    return store().open(dataDirectory / fileName, error);
}

void Settings::close() {
    ++changes;
    store().openInMemory();
}

int Settings::getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
float Settings::getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
std::string Settings::getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
// Counts as a change even if the value is the same as before, which costs a reader at most a
// needless reread.
void Settings::setInt(std::string_view key, int value) {
    ++changes;
    store().setInt(key, value);
}
void Settings::setFloat(std::string_view key, float value) {
    ++changes;
    store().setFloat(key, value);
}
void Settings::setString(std::string_view key, std::string_view value) {
    ++changes;
    store().setString(key, value);
}
bool Settings::hasKey(std::string_view key) { return store().hasKey(key); }
void Settings::deleteKey(std::string_view key) {
    ++changes;
    store().deleteKey(key);
}
void Settings::deleteAll() {
    ++changes;
    store().deleteAll();
}
// Moves the count even when the store returns false; setters called inside writes add their own
// steps.
bool Settings::transaction(const std::function<void()>& writes) {
    ++changes;
    return store().transaction(writes);
}

RESET_STATICS(Settings) { Settings::close(); }  // an empty store in memory, as at start

}  // namespace engine
