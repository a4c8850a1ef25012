#pragma once

#include <QtGlobal>

#include <cmath>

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

} // namespace velmo
