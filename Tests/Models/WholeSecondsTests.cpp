/*
 * Checks that timerMilliseconds turns seconds into whole milliseconds, rounded up and kept between
 * 0 and the largest int, with NaN giving 0.
 */
#include "Models/WholeSeconds.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velmo;

TEST(TimerMilliseconds, RoundsUpAndStaysWithinWhatATimerTakes)
{
    constexpr int longest = std::numeric_limits<int>::max();
    // 0.0004 s is 0.4 ms and becomes 1, so a short wait does not collapse to zero; 2147483.647 s
    // is exactly the largest int.
    const struct {
        double seconds;
        int expected;
    } cases[] = {
        {0.0, 0},
        {0.0004, 1},
        {0.3, 300},
        {1.5, 1500},
        {-2.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483.647, longest},
        {1.0e7, longest},
        {std::numeric_limits<double>::infinity(), longest},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timerMilliseconds(c.seconds), c.expected) << c.seconds;
}
