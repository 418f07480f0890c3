// The wall clock reads and writes dates exactly and refuses anything that is not one.
#include <gtest/gtest.h>

#include "platform/core/WallClock.h"

namespace {

// Parsing yields an optional that is empty for refused text, so the valid strings here are
// compared or dereferenced directly. Seconds and the closing Z may be left out when reading, while
// writing gives both.
TEST(WallClock, ReadsAndWritesDates) {
    EXPECT_EQ(engine::WallClock::format(engine::WallClock::fixedStart), "2026-01-01T12:00:00Z");
    EXPECT_EQ(engine::WallClock::parse("2026-01-01T12:00:00Z"), engine::WallClock::fixedStart);
    EXPECT_EQ(engine::WallClock::parse("2026-01-01T12:00"), engine::WallClock::fixedStart);
    EXPECT_EQ(engine::WallClock::format(*engine::WallClock::parse("2028-02-29T23:59:59")), "2028-02-29T23:59:59Z");
    EXPECT_EQ(engine::WallClock::format(0), "1970-01-01T00:00:00Z");
    // Each string breaks a single form or calendar rule: 2026 is no leap year, unlike 2028 above,
    // and hour 24 is refused rather than carried into the next day.
    for (const char* bad : {"", "yesterday", "2026-02-29T10:00", "2026-13-01T10:00", "2026-01-01T24:00",
                            "2026-01-01 12:00", "2026-01-01T12:00:00+01:00", "2026-1-01T12:00", "20260101T1200"})
        EXPECT_FALSE(engine::WallClock::parse(bad).has_value()) << bad;
}

TEST(WallClock, SetAndAdvanceMoveItEitherWay) {
    engine::WallClock::reset();
    EXPECT_EQ(engine::WallClock::now(), engine::WallClock::fixedStart);
    // Seconds of one day: noon on 1 January goes back to noon on 31 December.
    engine::WallClock::advance(-86400);
    EXPECT_EQ(engine::WallClock::format(engine::WallClock::now()), "2025-12-31T12:00:00Z");
    engine::WallClock::set(*engine::WallClock::parse("2026-06-01T08:30"));
    EXPECT_EQ(engine::WallClock::format(engine::WallClock::now()), "2026-06-01T08:30:00Z");
    engine::WallClock::reset();
}

}  // namespace
