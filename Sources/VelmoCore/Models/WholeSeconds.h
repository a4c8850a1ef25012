#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmo {

// An interval already rounded to whole seconds, as qint64. Values beyond any
// date in use saturate at ±9e18 and NaN gives 0, so the conversion never
// overflows on absurd or non-finite intervals.
inline qint64 saturatedWholeSeconds(double wholeSeconds)
{
    if (std::isnan(wholeSeconds))
        return 0;
    constexpr double limit = 9.0e18;
    if (wholeSeconds >= limit)
        return qint64(limit);
    if (wholeSeconds <= -limit)
        return -qint64(limit);
    return qint64(wholeSeconds);
}

// Whole milliseconds for an interval in seconds, rounded half away from zero
// and held within ±1e17 ms (some three million years), so that adding it to
// any moment in use cannot overflow; NaN gives 0.
inline qint64 saturatedMilliseconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    constexpr double limit = 1.0e17;
    const double ms = seconds * 1000.0;
    return qint64(std::llround(ms > limit ? limit : ms < -limit ? -limit : ms));
}

// A timer's interval in milliseconds for an interval in seconds, rounded up
// so that the timer never fires before its moment. Negative intervals and
// NaN give 0; anything longer than a QTimer takes (some 24 days) is held
// there rather than wrapping round to a negative interval.
inline int timerMilliseconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    constexpr double limit = double(std::numeric_limits<int>::max());
    return int(std::min(std::ceil(seconds * 1000.0), limit));
}

} // namespace velmo
