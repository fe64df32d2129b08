/*
 * Tests a wall clock that can either follow the machine or be fixed at a chosen moment and moved
 * by hand. The fixture works on the shared clock, so it restores system time and clears the offset
 * after each test. The fixed-clock test compares three views of one moment: local fields, whole
 * seconds and hundredths.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/Director.h"
#include "engine/WallClock.h"

using engine::WallClock;

namespace {
class WallClockTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        clock.useSystemTime();
        clock.clearUtcOffset();
    }
    WallClock& clock = WallClock::shared();
};

std::string fields(const WallClock::LocalTime& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", t.year, t.month, t.day, t.hour, t.minute,
        t.second, t.hundredths);
    return text;
}
} // namespace

TEST_F(WallClockTest, FixedClockGivesLocalFieldsAndMovesOnlyWhenAdvanced)
{
    // 2024-02-29 23:59:59.95 UTC.
    const int64_t leapNight = 1709251199;
    // The second case adds 5 hundredths to 95, which carries through seconds and midnight into
    // March. The offset changes only the local text: at +8 hours the seconds are still leapNight.
    // In the last case a day later is 23:59:59 UTC on 1 March, hence 18:59:59 at -5 hours.
    const struct
    {
        int offset;
        double advance;
        const char* local;
        int64_t seconds;
    } cases[] = {
        { 0, 0.0, "2024-02-29 23:59:59.95", leapNight },
        { 0, 0.05, "2024-03-01 00:00:00.00", leapNight + 1 },
        { 8 * 3600, 0.0, "2024-03-01 07:59:59.95", leapNight },
        { -5 * 3600, 86400.0, "2024-03-01 18:59:59.95", leapNight + 86400 },
    };
    for (const auto& c : cases) {
        clock.setFixed(leapNight, 95);
        clock.setUtcOffset(c.offset);
        clock.advance(c.advance);
        EXPECT_EQ(c.local, fields(clock.localTime())) << c.local;
        EXPECT_EQ(c.seconds, clock.secondsSinceEpoch()) << c.local;
        EXPECT_EQ(c.seconds * 100 + (c.advance == 0.05 ? 0 : 95), clock.hundredthsSinceEpoch()) << c.local;
    }
    // The frame clock is another clock.
    clock.setFixed(leapNight);
    engine::Director::shared().runFrames(35);
    EXPECT_EQ(leapNight, clock.secondsSinceEpoch());
    engine::Director::shared().reset();
}

TEST_F(WallClockTest, SystemClockFollowsTheMachine)
{
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = clock.secondsSinceEpoch();
    EXPECT_GE(now, before);
    // A few seconds of slack, as time passes between the two readings.
    EXPECT_LE(now, before + 5);
    EXPECT_FALSE(clock.isFixed());
    const WallClock::LocalTime t = clock.localTime();
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.hundredths, 0);
    EXPECT_LE(t.hundredths, 99);
}
