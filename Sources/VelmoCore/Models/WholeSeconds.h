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

} // namespace velmo
