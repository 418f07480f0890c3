#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The services the app gets from the system: its persistent data directory, opening an address,
// its package identifier and quitting.
class App {
public:
    // The directory where settings, saves and analytics live, created when asked for. Chosen, in order,
    // from setDataDirectory, the environment variable CITYGAME_SAVE_DIR, $XDG_DATA_HOME/citygame,
    // $HOME/.local/share/citygame, and finally "citygame-data" in the working directory.
    static std::filesystem::path dataDirectory();
    // An empty path removes the choice made before.
    static void setDataDirectory(const std::filesystem::path& directory);
    // The player's own data directory, as dataDirectory() chooses it without setDataDirectory (not created).
    static std::filesystem::path playerDataDirectory();

    // Records the address and logs "Open URL: <url>"; nothing is started.
    static void openURL(std::string url);
    static const std::vector<std::string>& openedURLs();

    // "com.citygame.city" unless set by setPackageIdentifier or CITYGAME_PACKAGE_ID (set wins).
    static std::string packageIdentifier();
    // An empty identifier removes the choice made before.
    static void setPackageIdentifier(std::string identifier);

    // Marks the quit as requested and runs the quit handler, once per run.
    static void quit();
    static bool quitRequested();
    static void setQuitHandler(std::function<void()> handler);
    // The app launched again after a quit: the quit request is forgotten; the handler and overrides stay.
    static void launchAgain();

    // Forgets opened addresses, the quit request, the quit handler and both overrides.
    static void resetForTests();

    static constexpr const char* defaultPackageIdentifier = "com.citygame.city";
};

}  // namespace engine
