#include "Models/ReminderTimeFormatter.h"

#include <cmath>

namespace velmo::ReminderTimeFormatter {

namespace {

// Keeps a rounded interval inside qint64 before it is converted, so a huge,
// infinite or NaN interval gives some text instead of undefined behaviour.
// 9e18 seconds lies far beyond any date in use; NaN counts as zero.
qint64 clampedSeconds(double rounded)
{
    if (std::isnan(rounded))
        return 0;
    constexpr double limit = 9.0e18;
    if (rounded >= limit)
        return qint64(limit);
    if (rounded <= -limit)
        return -qint64(limit);
    return qint64(rounded);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString untilStart(qint64 n)
{
    if (n < 3600)
        return QStringLiteral("In %1:%2").arg(twoDigits(n / 60), twoDigits(n % 60));
    if (n < 86400) {
        const qint64 hours = n / 3600;
        const qint64 rest = n - 3600 * hours;
        if (rest < 60)
            return QStringLiteral("In %1h").arg(hours);
        return QStringLiteral("In %1h %2m").arg(hours).arg(rest / 60);
    }
    const qint64 days = n / 86400;
    const qint64 rest = n % 86400;
    if (rest < 3600)
        return QStringLiteral("In %1d").arg(days);
    return QStringLiteral("In %1d %2h").arg(days).arg(rest / 3600);
}

QString sinceStart(qint64 p)
{
    if (p < 60)
        return QStringLiteral("+%1s").arg(p);
    if (p < 3600)
        return QStringLiteral("+%1m %2s").arg(p / 60).arg(twoDigits(p % 60));
    if (p < 86400) {
        const qint64 hours = p / 3600;
        const qint64 rest = p - 3600 * hours;
        if (rest < 60)
            return QStringLiteral("%1h ago").arg(hours);
        return QStringLiteral("%1h %2m ago").arg(hours).arg(rest / 60);
    }
    return QStringLiteral("%1d ago").arg(p / 86400);
}

double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

} // namespace

QString countdownText(double remaining)
{
    // std::round rounds halves away from zero: 0.5 -> 1, -5.5 -> -6.
    const qint64 n = clampedSeconds(std::round(remaining));
    if (n >= -5 && n <= 0)
        return QStringLiteral("Now");
    if (n > 0)
        return untilStart(n);
    return sinceStart(-n);
}

QString breakRemainingText(double remaining)
{
    const qint64 n = clampedSeconds(std::ceil(remaining));
    if (n <= 0)
        return QStringLiteral("Done");
    if (n < 3600)
        return QStringLiteral("%1:%2 left").arg(twoDigits(n / 60), twoDigits(n % 60));
    const qint64 hours = n / 3600;
    const qint64 rest = n - 3600 * hours;
    if (rest < 60)
        return QStringLiteral("%1h left").arg(hours);
    return QStringLiteral("%1h %2m left").arg(hours).arg(rest / 60);
}

QString overlayCountdownText(const ReminderEvent &event, const QDateTime &now)
{
    const Meeting &meeting = event.meeting();
    if (meeting.isBreak() && meeting.endTime && now >= meeting.startTime)
        return breakRemainingText(secondsBetween(now, *meeting.endTime));
    return countdownText(secondsBetween(now, meeting.startTime));
}

} // namespace velmo::ReminderTimeFormatter
