/*
 * Answers where data is stored, what the package is called and whether the app should quit, from
 * one process-wide AppState. Explicit overrides come before environment variables, and those
 * before built-in defaults. Choices are worked out again at each call, so a changed override or
 * variable takes effect at the next one.
 */
#include "platform/storage/AppServices.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Registration.h"

namespace engine {
namespace {

struct AppState {
    std::filesystem::path dataDirectoryOverride;
    std::filesystem::path lastFailedDirectory;
    std::string packageIdentifierOverride;
    std::vector<std::string> openedURLs;
    bool quitRequested = false;
    std::function<void()> quitHandler;
};

// Created on first use, so it is ready even for a caller that runs during static initialisation.
AppState& state() {
    static AppState instance;
    return instance;
}

// An unset and an empty variable both count as absent.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path resolveDataDirectory() {
    if (!state().dataDirectoryOverride.empty()) return state().dataDirectoryOverride;
    return App::playerDataDirectory();
}

}  // namespace

std::filesystem::path App::playerDataDirectory() {
    if (const char* saveDir = environment("CITYGAME_SAVE_DIR")) return saveDir;
    // A relative XDG_DATA_HOME is ignored and the search moves on to HOME. CITYGAME_SAVE_DIR is
    // taken as it stands, relative or not.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "citygame";
    }
    if (const char* home = environment("HOME")) return std::filesystem::path(home) / ".local" / "share" / "citygame";
    // The error code overload reports failure through ec instead of throwing, and then gives an
    // empty path.
    std::error_code ec;
    return std::filesystem::absolute("citygame-data", ec);
}

// Returns the path even when it could not be created; the caller finds out when it tries to use
// it.
std::filesystem::path App::dataDirectory() {
    const std::filesystem::path directory = resolveDataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    AppState& s = state();
    // Only the latest failure is remembered: failing on A, A, B, A logs three lines, for the first
    // A, for B and for the last A.
    if (ec && s.lastFailedDirectory != directory) {
        // Once per directory: every caller asks again, and one line says enough.
        s.lastFailedDirectory = directory;
        Log::error("Data directory '" + directory.string() + "' could not be created (" + ec.message() + ")");
    }
    return directory;
}

void App::setDataDirectory(const std::filesystem::path& directory) { state().dataDirectoryOverride = directory; }

void App::openURL(std::string url) {
    Log::info("Open URL: " + url);
    state().openedURLs.push_back(std::move(url));
}

const std::vector<std::string>& App::openedURLs() { return state().openedURLs; }

std::string App::packageIdentifier() {
    if (!state().packageIdentifierOverride.empty()) return state().packageIdentifierOverride;
    if (const char* identifier = environment("CITYGAME_PACKAGE_ID")) return identifier;
    return defaultPackageIdentifier;
}

void App::setPackageIdentifier(std::string identifier) { state().packageIdentifierOverride = std::move(identifier); }

// The flag is set before the handler runs, so a handler that calls quit() again returns at once
// instead of recursing. Later calls do nothing until launchAgain() or a reset clears the flag.
void App::quit() {
    AppState& s = state();
    if (s.quitRequested) return;
    s.quitRequested = true;
    // A copy, so the handler may replace itself while it runs.
    if (const auto handler = s.quitHandler) handler();
}

bool App::quitRequested() { return state().quitRequested; }

void App::launchAgain() { state().quitRequested = false; }

void App::setQuitHandler(std::function<void()> handler) { state().quitHandler = std::move(handler); }

// Replacing the whole state also forgets the last failed directory, so the same failure is logged
// again afterwards.
void App::resetForTests() { state() = AppState{}; }

RESET_STATICS(App) { App::resetForTests(); }

}  // namespace engine
