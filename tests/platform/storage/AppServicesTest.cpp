/*
 * Tests the App services: the choice of data directory, recorded URLs, the package identifier and
 * the quit request. App and Log keep their state in statics, so the AppTest fixture resets both
 * before and after a test. Environment variables are changed through the fixture's Environment
 * member, whose destructor puts them back once TearDown has finished. Tests then move from weaker
 * to stronger sources and check which one wins.
 */
#include "platform/storage/AppServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "../TempDirectory.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    // Undoes the changes newest first, so a variable set several times ends at its first saved
    // value. XDG_DATA_HOME, set to null, then a relative path, then xdg, goes back through the
    // relative path and unset to what it was before the test.
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    void set(const std::string& name, const char* value) {
        // The pointer from getenv may become invalid once the variable changes, so the text is
        // copied into saved_ before setenv or unsetenv runs. A missing variable is stored as
        // nullopt, which keeps it apart from one that is set but empty.
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::resetForTests();
        Log::clear();
    }
    void TearDown() override {
        App::resetForTests();
        Log::clear();
    }

    testing::TempDirectory dir;
    Environment env;
};

TEST_F(AppTest, DataDirectoryFollowsTheOrderOfItsSourcesAndIsCreated) {
    const std::string home = (dir.path() / "home").string();
    const std::string xdg = (dir.path() / "xdg").string();
    const std::string save = (dir.path() / "save").string();
    env.set("HOME", home.c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("CITYGAME_SAVE_DIR", nullptr);

    EXPECT_EQ(App::dataDirectory(), fs::path(home) / ".local" / "share" / "citygame");
    EXPECT_TRUE(fs::is_directory(App::dataDirectory()));

    // A relative XDG_DATA_HOME is passed over and the path under HOME still applies.
    env.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(App::dataDirectory(), fs::path(home) / ".local" / "share" / "citygame");
    env.set("XDG_DATA_HOME", xdg.c_str());
    EXPECT_EQ(App::dataDirectory(), fs::path(xdg) / "citygame");

    env.set("CITYGAME_SAVE_DIR", "");  // empty counts as unset
    EXPECT_EQ(App::dataDirectory(), fs::path(xdg) / "citygame");
    env.set("CITYGAME_SAVE_DIR", save.c_str());
    EXPECT_EQ(App::dataDirectory(), fs::path(save));

    App::setDataDirectory(dir.path() / "chosen");
    EXPECT_EQ(App::dataDirectory(), dir.path() / "chosen");
    EXPECT_TRUE(fs::is_directory(dir.path() / "chosen"));
    // An explicit directory changes dataDirectory but not playerDataDirectory, which still follows
    // the environment.
    EXPECT_EQ(App::playerDataDirectory(), fs::path(save)) << "the window's choice when no directory is given";

    // An empty path withdraws the explicit choice, so the environment decides again.
    App::setDataDirectory({});
    EXPECT_EQ(App::dataDirectory(), fs::path(save));
}

TEST_F(AppTest, DataDirectoryThatCannotBeCreatedIsReportedOnce) {
    std::ofstream(dir.path() / "file") << "x";
    // A regular file stands where a parent directory is needed, so creating the path must fail.
    // The second dataDirectory call fails the same way but must not add another log entry.
    App::setDataDirectory(dir.path() / "file" / "data");
    App::dataDirectory();
    App::dataDirectory();
    ASSERT_EQ(Log::entries().size(), 1u);
    EXPECT_EQ(Log::entries()[0].level, LogLevel::Error);
    EXPECT_NE(Log::entries()[0].text.find((dir.path() / "file" / "data").string()), std::string::npos);
}

TEST_F(AppTest, OpenURLIsRecordedAndLoggedOnly) {
    App::openURL("https://example.com/more-games");
    App::openURL("market://details?id=x; rm -rf /");
    EXPECT_EQ(App::openedURLs(),
              std::vector<std::string>({"https://example.com/more-games", "market://details?id=x; rm -rf /"}));
    ASSERT_EQ(Log::entries().size(), 2u);
    EXPECT_EQ(Log::entries()[0].text, "Open URL: https://example.com/more-games");
    EXPECT_EQ(Log::entries()[0].level, LogLevel::Info);

    App::resetForTests();
    EXPECT_TRUE(App::openedURLs().empty());
}

TEST_F(AppTest, PackageIdentifierDefaultsAndOverrides) {
    env.set("CITYGAME_PACKAGE_ID", nullptr);
    EXPECT_EQ(App::packageIdentifier(), "com.citygame.city");
    env.set("CITYGAME_PACKAGE_ID", "org.example.test");
    EXPECT_EQ(App::packageIdentifier(), "org.example.test");
    App::setPackageIdentifier("com.citygame.beta");
    EXPECT_EQ(App::packageIdentifier(), "com.citygame.beta");
    // The reset drops the identifier set in code but leaves the environment alone, so the
    // variable's value shows again rather than the default.
    App::resetForTests();
    EXPECT_EQ(App::packageIdentifier(), "org.example.test");
}

TEST_F(AppTest, QuitRunsTheHandlerOnceAndResetForgetsIt) {
    int calls = 0;
    App::setQuitHandler([&] {
        ++calls;
        // The request is already visible while the handler runs, which is how the nested quit can
        // be recognised as a repeat.
        EXPECT_TRUE(App::quitRequested());
        App::quit();  // a handler that quits again does not run twice
    });
    EXPECT_FALSE(App::quitRequested());
    App::quit();
    App::quit();
    EXPECT_TRUE(App::quitRequested());
    EXPECT_EQ(calls, 1);

    App::resetForTests();
    EXPECT_FALSE(App::quitRequested());
    App::quit();  // no handler any more
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
