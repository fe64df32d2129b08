#pragma once

#include <cstdint>

namespace engine {

// The date and time of day, for time texts, day flags and time stamps. Separate from the frame
// clock: stepping the director never moves it. Tests fix it, move it on, and may fix the time
// zone so local fields do not depend on the machine.
class WallClock
{
public:
    struct LocalTime
    {
        int year = 1970;
        int month = 1; // 1..12
        int day = 1;   // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int hundredths = 0; // 0..99
    };

    static WallClock& shared();

    int64_t secondsSinceEpoch() const;
    int64_t hundredthsSinceEpoch() const;
    // In the process's time zone, or at the fixed offset when one is set.
    LocalTime localTime() const;

    // Tests.
    void setFixed(int64_t secondsSinceEpoch, int hundredths = 0);
    // Moves a fixed clock on (to the nearest hundredth); no effect on the system clock.
    void advance(double seconds);
    void setUtcOffset(int seconds);
    void clearUtcOffset();
    void useSystemTime();
    bool isFixed() const { return m_fixed; }

private:
    WallClock() = default;

    bool m_fixed = false;
    int64_t m_fixedHundredths = 0;
    bool m_hasOffset = false;
    int m_offsetSeconds = 0;
};

} // namespace engine
