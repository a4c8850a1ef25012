#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace velmo {

// Meeting.h includes this header; the generator's callers include both.
struct Meeting;

enum class BreakKind { short_, long_ };

QString rawValue(BreakKind kind);
std::optional<BreakKind> breakKindFromRawValue(const QString &raw);
QString displayName(BreakKind kind);
QString defaultNote(BreakKind kind);
const QList<BreakKind> &allBreakKinds();

inline size_t qHash(BreakKind kind, size_t seed = 0) { return ::qHash(int(kind), seed); }

// The user's daily break schedule.
struct BreakSettings {
    bool enabled = false;
    qint64 initialStartHour = 9;
    qint64 initialStartMinute = 0;
    bool shortBreakEnabled = true;
    qint64 shortBreakIntervalMinutes = 30;
    qint64 shortBreakDurationMinutes = 5;
    bool longBreakEnabled = true;
    qint64 longBreakIntervalMinutes = 90;
    qint64 longBreakDurationMinutes = 15;

    BreakSettings() = default;
    // Clamps the start time into a day and intervals and durations to at least 1.
    BreakSettings(bool enabled, qint64 initialStartHour, qint64 initialStartMinute, bool shortBreakEnabled,
                  qint64 shortBreakIntervalMinutes, qint64 shortBreakDurationMinutes, bool longBreakEnabled,
                  qint64 longBreakIntervalMinutes, qint64 longBreakDurationMinutes);

    // The moment of `day`'s local date in `zone` at which the break grid starts
    // (in UTC). A start time that the day skips gives the first moment after
    // the gap; one that it repeats gives its first occurrence.
    QDateTime anchorDate(const QDateTime &day, const QTimeZone &zone) const;

    QJsonObject toJson() const;
    // Takes the values as stored, without clamping; every key is required.
    static BreakSettings fromJson(const QJsonValue &value);

    bool operator==(const BreakSettings &) const = default;
};

namespace BreakScheduleGenerator {

// The next breaks of the schedule that begin between 60 seconds before `from`
// and `horizon` seconds after it, at most `maxCount`, ordered by start. A short
// break within `coincidenceTolerance` seconds of a long one gives way to it.
// Days and the start time are taken in `zone`.
QList<Meeting> upcomingBreaks(const BreakSettings &settings, const QDateTime &from, double horizon,
                              qint64 maxCount, double coincidenceTolerance, const QTimeZone &zone);

} // namespace BreakScheduleGenerator

} // namespace velmo
