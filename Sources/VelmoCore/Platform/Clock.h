#pragma once

#include <QDateTime>

namespace velmo {

// Every reader of "now" goes through a clock, so tests can move time on
// instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

} // namespace velmo
