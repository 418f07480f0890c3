/*
 * Sends events through the static Analytics interface and checks the three places they reach: the
 * list in memory, the listeners and the file analytics.jsonl in the data directory. That state
 * belongs to the process, so the fixture resets it before and after each test and points the data
 * directory at a temporary one. Tests read the file back while analytics is still running, which
 * works because each line is flushed as it is written.
 */
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/storage/AppServices.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, so a missing file shows up as a wrong line
// count.
std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::resetForTests();
        Analytics::resetForTests();
        Log::clear();
        // Must follow the reset of App above, which would otherwise discard the choice.
        App::setDataDirectory(dir.path());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the temporary directory
        // still exists here.
        Analytics::resetForTests();
        App::resetForTests();
        Log::clear();
    }

    testing::TempDirectory dir;
};

TEST_F(AnalyticsTest, EventsAreRecordedInOrderWithKindTextAndFrame) {
    Analytics::initialize();
    EXPECT_TRUE(Analytics::initialized());
    // The frame is set ahead and stamped on the events that follow, until it is set again.
    Analytics::setFrame(3);
    Analytics::progressionStart("Coins mission");
    Analytics::setFrame(90);
    Analytics::progressionComplete("Coins mission");
    Analytics::progressionFail("Taxi mission");
    Analytics::designEvent("Car bought: Sedan");

    const auto& events = Analytics::events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "progression_start");
    EXPECT_EQ(events[0].text, "Coins mission");
    EXPECT_EQ(events[0].frame, 3u);
    EXPECT_EQ(events[1].kind, "progression_complete");
    EXPECT_EQ(events[1].frame, 90u);
    EXPECT_EQ(events[2].kind, "progression_fail");
    EXPECT_EQ(events[2].text, "Taxi mission");
    EXPECT_EQ(events[3].kind, "design");
}

TEST_F(AnalyticsTest, EachEventIsAppendedAsOneJsonLine) {
    // The temporary stream closes at the end of this statement, so the line is on disk before
    // analytics appends its own. It must survive as the first of three.
    std::ofstream(dir.path() / "analytics.jsonl") << R"({"kind":"design","text":"earlier run","frame":1})" << '\n';
    Analytics::setFrame(42);
    Analytics::progressionStart("Ring \"mission\"\n2");
    Analytics::designEvent("Café-ß-日本");

    // Flushed per line: readable before anything is closed.
    const auto written = lines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], R"({"kind":"design","text":"earlier run","frame":1})");
    // In this raw string \n is a backslash and a letter: the line break in the text is escaped and
    // cannot split the record.
    EXPECT_EQ(written[1], R"({"kind":"progression_start","text":"Ring \"mission\"\n2","frame":42})");
    // Compared after parsing, so the test does not fix whether such letters are written as they
    // are or escaped.
    EXPECT_EQ(nlohmann::json::parse(written[2])["text"], "Café-ß-日本");
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(AnalyticsTest, FollowsTheDataDirectoryChosenAfterEarlierEvents) {
    Analytics::designEvent("first");
    // The directory is looked up for each event, and this one does not exist yet: it is created on
    // the way.
    App::setDataDirectory(dir.path() / "second");
    Analytics::designEvent("second");
    EXPECT_EQ(lines(dir.path() / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(lines(dir.path() / "second" / "analytics.jsonl").size(), 1u);
}

TEST_F(AnalyticsTest, UnwritableFileIsOneWarningPerEventAndEventsAreStillKept) {
    // Opening a directory for writing fails even for a user whom file permissions would not stop.
    fs::create_directories(dir.path() / "analytics.jsonl");  // a directory where the file should be
    Analytics::designEvent("a");
    Analytics::designEvent("not UTF-8: \xff\xfe");
    EXPECT_EQ(Analytics::events().size(), 2u);
    ASSERT_EQ(Log::entries().size(), 2u);
    EXPECT_EQ(Log::entries()[0].level, LogLevel::Warning);
    EXPECT_NE(Log::entries()[0].text.find("analytics.jsonl"), std::string::npos);
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8IsWrittenNotThrown) {
    Analytics::designEvent("bad \xff bytes");
    const auto written = lines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(written.size(), 1u);
    // Only the kind is compared; what stands in for the bad byte is left open.
    EXPECT_EQ(nlohmann::json::parse(written[0])["kind"], "design");
}

TEST_F(AnalyticsTest, ListenersReceiveEventsUntilRemoved) {
    std::vector<std::string> seen;
    const int id = Analytics::addListener([&](const AnalyticsEvent& e) { seen.push_back(e.kind + ":" + e.text); });
    Analytics::progressionStart("m");
    // The id from addListener is what removes it; the failure event below is recorded but no
    // longer heard.
    Analytics::removeListener(id);
    Analytics::progressionFail("m");
    EXPECT_EQ(seen, std::vector<std::string>({"progression_start:m"}));
}

}  // namespace
}  // namespace engine
