#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/SettingsStore.h"

namespace engine {

// The process-wide settings store. Until open() is called (and again after close()) it is an empty
// store in memory, so code and tests can read and write settings without a data directory.
class Settings {
public:
    // Opens "settings.db" in `dataDirectory`, creating the directory when needed. Values held in memory
    // before are not carried over. See SettingsStore::open for what happens to an unreadable file.
    static bool open(const std::filesystem::path& dataDirectory, std::string* error = nullptr);
    // Closes the file and returns to an empty store in memory.
    static void close();

    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.f);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // See SettingsStore::transaction: all the writes of `writes` are kept, or none and false is returned.
    static bool transaction(const std::function<void()>& writes);
    // Moves on with every write, open and close: a value read at one revision holds while it stays.
    static std::uint64_t revision();

    static constexpr const char* fileName = "settings.db";
};

}  // namespace engine
