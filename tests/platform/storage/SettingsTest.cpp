/*
 * Tests the static Settings functions, which work on one store shared by the whole process. Until
 * open is called they keep values in memory, and close returns them to an empty memory store. The
 * fixture therefore closes Settings before and after a test, so no values pass between tests.
 */
#include "platform/storage/Settings.h"

#include <gtest/gtest.h>

#include "../TempDirectory.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::close(); }
    void TearDown() override { Settings::close(); }

    testing::TempDirectory dir;
};

TEST_F(SettingsTest, WorksInMemoryBeforeOpenAndForgetsThatOnClose) {
    Settings::setInt("money", 10);
    Settings::setString("avatarnameis", "Ann");
    EXPECT_EQ(Settings::getInt("money"), 10);
    EXPECT_TRUE(Settings::hasKey("avatarnameis"));

    Settings::close();
    EXPECT_FALSE(Settings::hasKey("money"));
}

TEST_F(SettingsTest, OpensSettingsFileInTheDataDirectoryAndKeepsValuesAcrossRuns) {
    Settings::setInt("money", 10);  // held in memory only
    const auto dataDirectory = dir.path() / "not" / "yet" / "made";
    ASSERT_TRUE(Settings::open(dataDirectory));
    EXPECT_TRUE(std::filesystem::exists(dataDirectory / "settings.db"));
    // Opening switches to the file's own values; what was held in memory is not carried over.
    EXPECT_FALSE(Settings::hasKey("money"));

    Settings::setInt("money", 500);
    Settings::setFloat("volume", 0.75f);
    Settings::setString("avatarnameis", "Café-ß-日本");
    Settings::deleteKey("volume");
    Settings::close();
    // The 500 is in the file, but after close reads go to an empty memory store and give the
    // default.
    EXPECT_EQ(Settings::getInt("money"), 0);

    ASSERT_TRUE(Settings::open(dataDirectory));
    EXPECT_EQ(Settings::getInt("money"), 500);
    EXPECT_FALSE(Settings::hasKey("volume"));
    EXPECT_EQ(Settings::getString("avatarnameis"), "Café-ß-日本");
    Settings::deleteAll();
    EXPECT_FALSE(Settings::hasKey("money"));
}

}  // namespace
}  // namespace engine
