#include "Models/BreakModels.h"

#include "Models/DeterministicUUID.h"
#include "Models/JsonCoding.h"
#include "Models/Meeting.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace velmo {

QString rawValue(BreakKind kind)
{
    return kind == BreakKind::short_ ? QStringLiteral("short") : QStringLiteral("long");
}

std::optional<BreakKind> breakKindFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("short"))
        return BreakKind::short_;
    if (raw == QLatin1String("long"))
        return BreakKind::long_;
    return std::nullopt;
}

QString displayName(BreakKind kind)
{
    return kind == BreakKind::short_ ? QStringLiteral("Short Break") : QStringLiteral("Long Break");
}

QString defaultNote(BreakKind kind)
{
    return kind == BreakKind::short_ ? QStringLiteral("Rest your eyes, stretch, and grab some water.")
                                     : QStringLiteral("Step away from your screen and recharge.");
}

const QList<BreakKind> &allBreakKinds()
{
    static const QList<BreakKind> kinds{BreakKind::short_, BreakKind::long_};
    return kinds;
}

// MARK: BreakSettings and the schedule

namespace {

constexpr qint64 msPerSecond = 1000;
constexpr qint64 secondsPerDay = 86400;
// Intervals and durations beyond this many minutes (about 19 years) behave as
// this many: no day's grid reaches a second break, and the arithmetic below
// stays far from overflow even for absurd values in a decoded file.
constexpr qint64 maxMinutes = 10'000'000;
// Horizons beyond this (about 3000 years) reach no further: only four days of
// grid are ever walked.
constexpr double maxHorizonMs = 1.0e14;

qint64 clampedMinutes(qint64 minutes)
{
    return std::clamp<qint64>(minutes, 1, maxMinutes);
}

int offsetAt(const QTimeZone &zone, qint64 utcSeconds)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc()));
}

// The moment at which `zone`'s clocks show `time` on `date`, in seconds since
// 1970 UTC. QDateTime makes a skipped wall time invalid and picks the second of
// a repeated one; the schedule wants the first moment after a gap and the first
// of two occurrences, so both are worked out from the zone's offsets.
std::optional<qint64> resolveWallTime(const QTimeZone &zone, QDate date, QTime time)
{
    const QDateTime wall(date, time, QTimeZone::utc());
    if (!wall.isValid())
        return std::nullopt;
    const qint64 local = wall.toSecsSinceEpoch();

    // Every offset in use within two days covers any wall time's candidates:
    // offsets differ from UTC by well under a day.
    const QDateTime rangeStart = QDateTime::fromSecsSinceEpoch(local - 2 * secondsPerDay, QTimeZone::utc());
    const QDateTime rangeEnd = QDateTime::fromSecsSinceEpoch(local + 2 * secondsPerDay, QTimeZone::utc());
    const QTimeZone::OffsetDataList transitions = zone.hasTransitions()
                                                      ? zone.transitions(rangeStart, rangeEnd)
                                                      : QTimeZone::OffsetDataList();
    QList<int> offsets{zone.offsetFromUtc(rangeStart), zone.offsetFromUtc(rangeEnd)};
    for (const auto &transition : transitions)
        offsets.append(transition.offsetFromUtc);

    std::optional<qint64> first;
    for (int offset : offsets) {
        const qint64 candidate = local - offset;
        if (offsetAt(zone, candidate) == offset && (!first || candidate < *first))
            first = candidate;
    }
    if (first)
        return first;

    // A gap: the clocks jump over the wall time at a transition; the first
    // existing moment after it is the transition itself.
    for (const auto &transition : transitions) {
        const qint64 at = transition.atUtc.toSecsSinceEpoch();
        const int before = offsetAt(zone, at - 1);
        if (at + before <= local && local < at + transition.offsetFromUtc)
            return at;
    }
    return std::nullopt;
}

qint64 startOfDay(const QTimeZone &zone, QDate date)
{
    if (const auto start = resolveWallTime(zone, date, QTime(0, 0)))
        return *start;
    return date.startOfDay(zone).toSecsSinceEpoch();
}

// The anchor of a local date, in seconds since 1970 UTC.
qint64 anchorOf(const BreakSettings &settings, const QTimeZone &zone, QDate date)
{
    const int hour = int(std::clamp<qint64>(settings.initialStartHour, 0, 23));
    const int minute = int(std::clamp<qint64>(settings.initialStartMinute, 0, 59));
    if (const auto anchor = resolveWallTime(zone, date, QTime(hour, minute)))
        return *anchor;
    return startOfDay(zone, date);
}

QTimeZone usableZone(const QTimeZone &zone)
{
    return zone.isValid() ? zone : QTimeZone::utc();
}

struct Candidate {
    BreakKind kind;
    qint64 startMs;
    qint64 durationMinutes;
};

Meeting breakMeeting(const Candidate &candidate)
{
    const qint64 startSeconds = candidate.startMs / msPerSecond;
    const QString key = QStringLiteral("velmo-break:%1:%2").arg(rawValue(candidate.kind)).arg(startSeconds);
    Meeting meeting;
    meeting.id = DeterministicUUID::from(key);
    meeting.title = QStringLiteral("%1 (%2m)").arg(displayName(candidate.kind)).arg(candidate.durationMinutes);
    meeting.startTime = QDateTime::fromMSecsSinceEpoch(candidate.startMs, QTimeZone::utc());
    meeting.endTime = meeting.startTime.addSecs(clampedMinutes(candidate.durationMinutes) * 60);
    meeting.notes = defaultNote(candidate.kind);
    meeting.reminderRule = ReminderRule::atStart();
    meeting.source = MeetingSource::breakReminder(candidate.kind);
    meeting.externalID = key;
    return meeting;
}

} // namespace

BreakSettings::BreakSettings(bool enabled, qint64 initialStartHour, qint64 initialStartMinute,
                             bool shortBreakEnabled, qint64 shortBreakIntervalMinutes,
                             qint64 shortBreakDurationMinutes, bool longBreakEnabled,
                             qint64 longBreakIntervalMinutes, qint64 longBreakDurationMinutes)
    : enabled(enabled),
      initialStartHour(std::clamp<qint64>(initialStartHour, 0, 23)),
      initialStartMinute(std::clamp<qint64>(initialStartMinute, 0, 59)),
      shortBreakEnabled(shortBreakEnabled),
      shortBreakIntervalMinutes(std::max<qint64>(shortBreakIntervalMinutes, 1)),
      shortBreakDurationMinutes(std::max<qint64>(shortBreakDurationMinutes, 1)),
      longBreakEnabled(longBreakEnabled),
      longBreakIntervalMinutes(std::max<qint64>(longBreakIntervalMinutes, 1)),
      longBreakDurationMinutes(std::max<qint64>(longBreakDurationMinutes, 1))
{
}

QDateTime BreakSettings::anchorDate(const QDateTime &day, const QTimeZone &zone) const
{
    if (!day.isValid())
        return {};
    const QTimeZone tz = usableZone(zone);
    const QDate date = day.toTimeZone(tz).date();
    return QDateTime::fromSecsSinceEpoch(anchorOf(*this, tz, date), QTimeZone::utc());
}

QJsonObject BreakSettings::toJson() const
{
    return {
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("initialStartHour"), initialStartHour},
        {QStringLiteral("initialStartMinute"), initialStartMinute},
        {QStringLiteral("shortBreakEnabled"), shortBreakEnabled},
        {QStringLiteral("shortBreakIntervalMinutes"), shortBreakIntervalMinutes},
        {QStringLiteral("shortBreakDurationMinutes"), shortBreakDurationMinutes},
        {QStringLiteral("longBreakEnabled"), longBreakEnabled},
        {QStringLiteral("longBreakIntervalMinutes"), longBreakIntervalMinutes},
        {QStringLiteral("longBreakDurationMinutes"), longBreakDurationMinutes},
    };
}

BreakSettings BreakSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        throw DecodingError(QStringLiteral("Expected to decode Dictionary for BreakSettings."));
    const QJsonObject object = value.toObject();
    BreakSettings settings;
    settings.enabled = json::requireBool(object, QStringLiteral("enabled"));
    settings.initialStartHour = json::requireInteger(object, QStringLiteral("initialStartHour"));
    settings.initialStartMinute = json::requireInteger(object, QStringLiteral("initialStartMinute"));
    settings.shortBreakEnabled = json::requireBool(object, QStringLiteral("shortBreakEnabled"));
    settings.shortBreakIntervalMinutes = json::requireInteger(object, QStringLiteral("shortBreakIntervalMinutes"));
    settings.shortBreakDurationMinutes = json::requireInteger(object, QStringLiteral("shortBreakDurationMinutes"));
    settings.longBreakEnabled = json::requireBool(object, QStringLiteral("longBreakEnabled"));
    settings.longBreakIntervalMinutes = json::requireInteger(object, QStringLiteral("longBreakIntervalMinutes"));
    settings.longBreakDurationMinutes = json::requireInteger(object, QStringLiteral("longBreakDurationMinutes"));
    return settings;
}

QList<Meeting> BreakScheduleGenerator::upcomingBreaks(const BreakSettings &settings, const QDateTime &from,
                                                      double horizon, qint64 maxCount,
                                                      double coincidenceTolerance, const QTimeZone &zone)
{
    if (!settings.enabled || !(settings.shortBreakEnabled || settings.longBreakEnabled) || maxCount <= 0
        || !(horizon > 0) || !from.isValid())
        return {};
    const QTimeZone tz = usableZone(zone);
    const qint64 fromMs = from.toMSecsSinceEpoch();
    // Millions of years away there is no schedule, and the window below
    // cannot overflow.
    if (std::abs(fromMs) > qint64(1.0e17))
        return {};
    const qint64 windowStart = fromMs - 60 * msPerSecond;
    const qint64 windowEnd = fromMs + qint64(std::min(horizon * double(msPerSecond), maxHorizonMs));
    // More than this many candidates of one kind can never reach the result.
    const qint64 cap = 4 * std::min<qint64>(maxCount, std::numeric_limits<qint64>::max() / 8);

    QList<Candidate> longs;
    QList<Candidate> shorts;
    const QDate today = from.toTimeZone(tz).date();
    for (int offset : {-1, 0, 1, 2}) {
        const QDate day = today.addDays(offset);
        if (!day.isValid())
            continue;
        const qint64 anchor = anchorOf(settings, tz, day) * msPerSecond;
        // A day's grid runs up to the next day's anchor, so that days neither
        // overlap nor leave a hole when a start time falls into a DST change.
        const QDate next = day.addDays(1);
        const qint64 nextAnchor = next.isValid() ? anchorOf(settings, tz, next) * msPerSecond
                                                 : anchor + secondsPerDay * msPerSecond;
        const qint64 segmentEnd = std::min(windowEnd, nextAnchor);
        if (segmentEnd <= windowStart)
            continue;

        const auto walk = [&](BreakKind kind, qint64 interval, qint64 duration, QList<Candidate> &list) {
            const qint64 step = clampedMinutes(interval) * 60 * msPerSecond;
            qint64 j = 1;
            if (windowStart > anchor)
                j = std::max<qint64>(1, (windowStart - anchor + step - 1) / step);
            for (;;) {
                const qint64 time = anchor + j * step;
                if (time >= segmentEnd)
                    break;
                if (time >= windowStart)
                    list.append({kind, time, std::max<qint64>(duration, 1)});
                ++j;
                if (list.size() > cap)
                    break;
            }
        };
        if (settings.longBreakEnabled)
            walk(BreakKind::long_, settings.longBreakIntervalMinutes, settings.longBreakDurationMinutes, longs);
        if (settings.shortBreakEnabled)
            walk(BreakKind::short_, settings.shortBreakIntervalMinutes, settings.shortBreakDurationMinutes, shorts);
    }

    QList<Candidate> joined = longs;
    for (const Candidate &candidate : std::as_const(shorts)) {
        const bool coincides = std::any_of(longs.cbegin(), longs.cend(), [&](const Candidate &long_) {
            return double(std::abs(long_.startMs - candidate.startMs)) / double(msPerSecond) <= coincidenceTolerance;
        });
        if (!coincides)
            joined.append(candidate);
    }
    std::stable_sort(joined.begin(), joined.end(),
                     [](const Candidate &a, const Candidate &b) { return a.startMs < b.startMs; });

    QList<Meeting> breaks;
    for (const Candidate &candidate : std::as_const(joined)) {
        if (breaks.size() >= maxCount)
            break;
        breaks.append(breakMeeting(candidate));
    }
    return breaks;
}

} // namespace velmo
