/*
 * Serves a stored moment through the clock interface; once built, it changes through set() and
 * advance() alone.
 */
#pragma once

#include "Platform/Clock.h"

#include <QTimeZone>

namespace velmo {

// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc()))
        : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &moment) { m_now = moment; }
    // Fractions of a millisecond are cut off: 1.5 moves 1500 ms, 0.0004 moves nothing.
    void advance(double seconds) { m_now = m_now.addMSecs(qint64(seconds * 1000.0)); }

private:
    QDateTime m_now;
};

} // namespace velmo
