#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>

#include <cmath>

namespace velmo {

// The two times a scene reads: a monotonic count of seconds that drives every
// animation and stage sleep (it never jumps when the wall clock is set), and
// the wall time that countdowns and time-driven motion are computed from.
class SceneClock {
public:
    virtual ~SceneClock() = default;
    virtual double monotonicSeconds() const = 0;
    virtual QDateTime wallTime() const = 0;

    // Seconds of the wall time since 1 January 2001 00:00:00 UTC: the `t` that
    // periodic motion (breathing, swaying, blinking) is a function of.
    double referenceSeconds() const { return referenceSeconds(wallTime()); }
    static double referenceSeconds(const QDateTime &moment);

    // The clock every real overlay uses.
    static const SceneClock &system();
};

class SystemSceneClock final : public SceneClock {
public:
    SystemSceneClock() { m_timer.start(); }
    double monotonicSeconds() const override { return double(m_timer.nsecsElapsed()) / 1e9; }
    QDateTime wallTime() const override { return QDateTime::currentDateTimeUtc(); }

private:
    QElapsedTimer m_timer;
};

// A clock that stands still at a chosen moment until it is moved on: the
// renderer's frames and the tests. Both times move together.
class FixedSceneClock final : public SceneClock {
public:
    explicit FixedSceneClock(QDateTime wall = QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc()),
                            double monotonic = 0)
        : m_wall(std::move(wall)), m_monotonic(monotonic) {}

    double monotonicSeconds() const override { return m_monotonic; }
    QDateTime wallTime() const override { return m_wall.addMSecs(qint64(std::llround(m_elapsed * 1000.0))); }

    void advance(double seconds)
    {
        m_monotonic += seconds;
        m_elapsed += seconds;
    }
    void setWallTime(const QDateTime &wall)
    {
        m_wall = wall;
        m_elapsed = 0;
    }

private:
    QDateTime m_wall;
    double m_monotonic;
    double m_elapsed = 0;
};

} // namespace velmo
