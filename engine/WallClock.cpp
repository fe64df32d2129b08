/*
 * Tells the time from either the system clock or a fixed value, both counted in hundredths of a
 * second since the epoch. Seconds and local fields are derived from that one count, so fixing the
 * clock governs them all. The UTC offset is a separate switch that affects only localTime().
 */
#include "engine/WallClock.h"

#include <cmath>
#include <ctime>

namespace engine {

namespace {
// Rounds towards minus infinity, where plain division rounds towards zero: -150 / 100 gives -1
// with a remainder, the signs differ, so the result is -2. b must not be 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
} // namespace

WallClock& WallClock::shared()
{
    static WallClock clock;
    return clock;
}

int64_t WallClock::hundredthsSinceEpoch() const
{
    if (m_fixed) {
        return m_fixedHundredths;
    }
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 100 + now.tv_nsec / 10000000;
}

int64_t WallClock::secondsSinceEpoch() const { return floorDiv(hundredthsSinceEpoch(), 100); }

WallClock::LocalTime WallClock::localTime() const
{
    const int64_t hundredths = hundredthsSinceEpoch();
    const int64_t seconds = floorDiv(hundredths, 100);
    std::tm fields {};
    if (m_hasOffset) {
        // The offset is added first and the sum broken down as UTC, which keeps the process's time
        // zone out of the result.
        const time_t shifted = static_cast<time_t>(seconds + m_offsetSeconds);
        ::gmtime_r(&shifted, &fields);
    } else {
        const time_t t = static_cast<time_t>(seconds);
        ::localtime_r(&t, &fields);
    }
    LocalTime out;
    out.year = fields.tm_year + 1900;
    out.month = fields.tm_mon + 1;
    out.day = fields.tm_mday;
    out.hour = fields.tm_hour;
    out.minute = fields.tm_min;
    out.second = fields.tm_sec;
    // Flooring keeps this in 0..99 before the epoch too: -150 hundredths give seconds -2, and -150
    // + 200 = 50.
    out.hundredths = static_cast<int>(hundredths - seconds * 100);
    return out;
}

void WallClock::setFixed(int64_t secondsSinceEpoch, int hundredths)
{
    m_fixed = true;
    m_fixedHundredths = secondsSinceEpoch * 100 + hundredths;
}

void WallClock::advance(double seconds)
{
    if (m_fixed) {
        // Each call rounds on its own, so repeated steps of 0.004 s add 0 every time.
        m_fixedHundredths += static_cast<int64_t>(std::llround(seconds * 100.0));
    }
}

void WallClock::setUtcOffset(int seconds)
{
    m_hasOffset = true;
    m_offsetSeconds = seconds;
}

void WallClock::clearUtcOffset()
{
    m_hasOffset = false;
    m_offsetSeconds = 0;
}

// A UTC offset stays in force; clearUtcOffset() ends that separately.
void WallClock::useSystemTime() { m_fixed = false; }

} // namespace engine
