/*
 * Turns intervals into the short countdown texts of the overlay. overlayCountdownText picks the
 * moment to measure against, and countdownText or breakRemainingText rounds the interval to whole
 * seconds and chooses a format by its size. Units coarsen as intervals grow, and smaller
 * remainders are cut off, not rounded.
 */
#include "Models/ReminderTimeFormatter.h"

#include "Models/WholeSeconds.h"

#include <cmath>

namespace velmo::ReminderTimeFormatter {

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "04:59": minutes and seconds of an interval under an hour.
QString minutesAndSeconds(qint64 n)
{
    return twoDigits(n / 60) + QLatin1Char(':') + twoDigits(n % 60);
}

// "2h" or "2h 5m": minutes are left out when fewer than one remains.
QString hoursAndMinutes(qint64 n)
{
    const qint64 hours = n / 3600;
    const qint64 rest = n - 3600 * hours;
    if (rest < 60)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(rest / 60);
}

// Expects n above zero. For example, 4500 gives "In 1h 15m", and 93600 leaves 7200 after one day
// and gives "In 1d 2h".
QString untilStart(qint64 n)
{
    if (n < 3600)
        return QStringLiteral("In ") + minutesAndSeconds(n);
    if (n < 86400)
        return QStringLiteral("In ") + hoursAndMinutes(n);
    const qint64 days = n / 86400;
    const qint64 rest = n % 86400;
    if (rest < 3600)
        return QStringLiteral("In %1d").arg(days);
    return QStringLiteral("In %1d %2h").arg(days).arg(rest / 3600);
}

// Takes the elapsed seconds as a positive number. countdownText shows "Now" for the first five, so
// the smallest value it passes is 6; 65 gives "+1m 05s".
QString sinceStart(qint64 p)
{
    if (p < 60)
        return QStringLiteral("+%1s").arg(p);
    if (p < 3600)
        return QStringLiteral("+%1m %2s").arg(p / 60).arg(twoDigits(p % 60));
    if (p < 86400)
        return hoursAndMinutes(p) + QStringLiteral(" ago");
    return QStringLiteral("%1d ago").arg(p / 86400);
}

// Negative when `to` lies before `from`; the fraction is kept because the callers round
// differently.
double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

} // namespace

QString countdownText(double remaining)
{
    // std::round rounds halves away from zero: 0.5 -> 1, -5.5 -> -6.
    const qint64 n = saturatedWholeSeconds(std::round(remaining));
    // The window applies after rounding: 0.4 and -5.4 both show "Now", while -5.5 becomes -6 and
    // shows "+6s".
    if (n >= -5 && n <= 0)
        return QStringLiteral("Now");
    if (n > 0)
        return untilStart(n);
    return sinceStart(-n);
}

QString breakRemainingText(double remaining)
{
    // Rounding up keeps "Done" back until the time is really over: 0.2 seconds still shows "00:01
    // left".
    const qint64 n = saturatedWholeSeconds(std::ceil(remaining));
    if (n <= 0)
        return QStringLiteral("Done");
    if (n < 3600)
        return minutesAndSeconds(n) + QStringLiteral(" left");
    return hoursAndMinutes(n) + QStringLiteral(" left");
}

QString overlayCountdownText(const ReminderEvent &event, const QDateTime &now)
{
    const Meeting &meeting = event.meeting();
    // Only a break that has begun and has an end counts down to that end; before its start, or
    // without an end, it is treated like a meeting.
    if (meeting.isBreak() && meeting.endTime && now >= meeting.startTime)
        return breakRemainingText(secondsBetween(now, *meeting.endTime));
    return countdownText(secondsBetween(now, meeting.startTime));
}

} // namespace velmo::ReminderTimeFormatter
