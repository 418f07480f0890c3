/*
 * Pins down how Log stores lines, echoes them to stderr and passes them to listeners. Log is used
 * through static calls, so its entries, frame number and echo switch outlive a test, and the
 * fixture resets them around each one. Listeners here capture test locals by reference, so a test
 * must remove its own before it returns.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setFrame(0);
    }
    void TearDown() override {
        Log::clear();
        Log::setFrame(0);
        Log::setEchoToStderr(false);
    }
};

TEST_F(LogTest, KeepsEveryLineWithLevelAndTheFrameItWasWrittenIn) {
    Log::info("starting");
    // The frame number is stamped when a line is written: "starting" keeps frame 0 from SetUp, and
    // the next two lines get 7.
    Log::setFrame(7);
    Log::warning("low fuel");
    Log::error("no road");

    const auto& entries = Log::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].text, "starting");
    EXPECT_EQ(entries[0].frame, 0u);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[1].frame, 7u);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[2].text, "no road");

    Log::clear();
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(LogTest, EchoesToStderrOnlyWhenAskedInTheFrameFormat) {
    ::testing::internal::CaptureStderr();
    Log::warning("silent");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // TearDown switches this off again, so later tests write nothing to stderr.
    Log::setEchoToStderr(true);
    Log::setFrame(12);
    ::testing::internal::CaptureStderr();
    Log::warning("Mission not found");
    Log::error("broken");
    Log::info("hello");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[frame 12] warning: Mission not found\n[frame 12] error: broken\n[frame 12] info: hello\n");
}

TEST_F(LogTest, ListenersSeeEachLineUntilRemoved) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    const int a = Log::addListener([&](const LogEntry& entry) { first.push_back(entry.text); });
    const int b = Log::addListener([&](const LogEntry& entry) { second.push_back(entry.text); });
    EXPECT_NE(a, b);

    Log::info("one");
    // From here "two" reaches only the second listener and "three" reaches neither, yet all three
    // lines are stored.
    Log::removeListener(a);
    Log::info("two");
    Log::removeListener(b);
    Log::info("three");

    EXPECT_EQ(first, std::vector<std::string>({"one"}));
    EXPECT_EQ(second, std::vector<std::string>({"one", "two"}));
    EXPECT_EQ(Log::entries().size(), 3u);
}

TEST_F(LogTest, ListenerMayLogAndRemoveItselfWhileBeingCalled) {
    int id = 0;
    int calls = 0;
    // The lambda captures id by reference because addListener returns its value only after the
    // lambda is built.
    id = Log::addListener([&](const LogEntry& entry) {
        ++calls;
        Log::removeListener(id);
        Log::info("reply to " + entry.text);  // must neither recurse into this listener nor break the entry
        EXPECT_EQ(entry.text, "ping");
    });

    Log::info("ping");
    Log::info("pong");

    EXPECT_EQ(calls, 1);
    ASSERT_EQ(Log::entries().size(), 3u);
    // The reply sits at index 1, so "ping" was stored before its listeners ran.
    EXPECT_EQ(Log::entries()[1].text, "reply to ping");
}

}  // namespace
}  // namespace engine
