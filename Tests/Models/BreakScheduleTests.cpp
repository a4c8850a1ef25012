/*
 * Pins down how break settings are stored and how a schedule grows out of them, with fixed UTC
 * moments as expected values. A day's grid begins at the local start time, which is itself no
 * break, and steps on in real time until the next day's anchor; a long break takes the place of a
 * short one close to it. The settings tests cover clamping, decoding and the anchor, and the
 * schedule tests build on that through nextFour and expectBreaks. The helpers share only constant
 * time zones, so the tests can run in any order.
 */
#include "Models/BreakModels.h"
#include "Models/DecodingError.h"
#include "Models/DeterministicUUID.h"
#include "Models/Meeting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

using namespace velmo;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    // UTC has no skipped or repeated hours, so each expected value names exactly one moment, even
    // on nights when local clocks change.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

const QTimeZone &berlin()
{
    // A static object, so the reference stays valid for the tables and calls that use it.
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

const QTimeZone &newYork()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

BreakSettings enabledDefaults()
{
    // Default settings are switched off and would give no breaks. The other defaults matter for
    // the numbers below: start at 09:00, a short break of 5 minutes every 30, a long one of 15
    // minutes every 90.
    BreakSettings settings;
    settings.enabled = true;
    return settings;
}

QList<Meeting> nextFour(const BreakSettings &settings, const QDateTime &from, const QTimeZone &zone)
{
    // Looks one day ahead (86400 s) for at most four breaks, with a short break giving way to a
    // long one up to 60 s away.
    return BreakScheduleGenerator::upcomingBreaks(settings, from, 86400, 4, 60, zone);
}

struct Expected {
    BreakKind kind;
    QDateTime start;
    qint64 durationMinutes;
};

QString describe(const QList<Meeting> &breaks)
{
    QStringList lines;
    for (const Meeting &m : breaks)
        lines << m.title + QLatin1Char(' ') + m.startTime.toString(Qt::ISODate);
    return lines.join(QStringLiteral(", "));
}

// Checks every field of the generated meetings, the stable key included.
void expectBreaks(const QList<Meeting> &breaks, const QList<Expected> &expected)
{
    // A size mismatch leaves this function at once, which keeps expected[i] below within its list.
    // ASSERT_EQ returns without a value, so the function has to stay void.
    ASSERT_EQ(breaks.size(), expected.size()) << describe(breaks).toStdString();
    for (qsizetype i = 0; i < breaks.size(); ++i) {
        const Meeting &m = breaks[i];
        const Expected &e = expected[i];
        // The key is made of the kind and the start in seconds only, so the same break gets the
        // same key and id whenever the schedule is generated.
        const QString key = QStringLiteral("velmo-break:%1:%2").arg(rawValue(e.kind)).arg(e.start.toSecsSinceEpoch());
        SCOPED_TRACE(describe(breaks).toStdString());
        // QDateTime compares moments, not zones, so a start given in local time equals its UTC
        // counterpart.
        EXPECT_EQ(m.startTime, e.start);
        EXPECT_EQ(m.endTime, e.start.addSecs(e.durationMinutes * 60));
        EXPECT_EQ(m.title, QStringLiteral("%1 (%2m)").arg(displayName(e.kind)).arg(e.durationMinutes));
        EXPECT_EQ(m.source, MeetingSource::breakReminder(e.kind));
        EXPECT_EQ(m.externalID, key);
        EXPECT_EQ(m.id, DeterministicUUID::from(key));
        EXPECT_EQ(m.notes, defaultNote(e.kind));
        EXPECT_FALSE(m.locationOrLink);
        EXPECT_EQ(m.reminderRule, ReminderRule::atStart());
    }
}

// Short names keep the expected lists readable as tables.
constexpr BreakKind S = BreakKind::short_;
constexpr BreakKind L = BreakKind::long_;

} // namespace

TEST(BreakSettings, ConstructorClampsAndJsonKeepsValuesAsStored)
{
    // Hour 30 becomes 23, minute -5 becomes 0, and intervals and durations below 1 become 1.
    const BreakSettings clamped(true, 30, -5, true, 0, -3, false, -90, 0);
    EXPECT_EQ(clamped, BreakSettings(true, 23, 0, true, 1, 1, false, 1, 1));

    BreakSettings defaults;
    // QJsonObject writes its keys in alphabetical order, so the text can be compared as a whole.
    EXPECT_EQ(QJsonDocument(defaults.toJson()).toJson(QJsonDocument::Compact),
              R"({"enabled":false,"initialStartHour":9,"initialStartMinute":0,"longBreakDurationMinutes":15,)"
              R"("longBreakEnabled":true,"longBreakIntervalMinutes":90,"shortBreakDurationMinutes":5,)"
              R"("shortBreakEnabled":true,"shortBreakIntervalMinutes":30})");
    EXPECT_EQ(BreakSettings::fromJson(defaults.toJson()), defaults);

    // Decoding does not clamp: 30 and -4 come back as stored. Code that uses decoded settings
    // therefore has to limit them itself, as the anchor and schedule tests below expect.
    QJsonObject stored = defaults.toJson();
    stored[QStringLiteral("initialStartHour")] = 30;
    stored[QStringLiteral("shortBreakIntervalMinutes")] = -4;
    const BreakSettings decoded = BreakSettings::fromJson(stored);
    EXPECT_EQ(decoded.initialStartHour, 30);
    EXPECT_EQ(decoded.shortBreakIntervalMinutes, -4);
}

TEST(BreakSettings, DecodingRequiresEveryKeyWithItsType)
{
    const QJsonObject good = BreakSettings().toJson();
    for (const QString &key : good.keys()) {
        QJsonObject missing = good;
        missing.remove(key);
        EXPECT_THROW(BreakSettings::fromJson(missing), DecodingError) << key.toStdString();
        QJsonObject mistyped = good;
        // A string is wrong for the boolean keys and for the integer keys alike, so one value
        // serves them all, even though it looks like a number.
        mistyped[key] = QStringLiteral("1");
        EXPECT_THROW(BreakSettings::fromJson(mistyped), DecodingError) << key.toStdString();
    }
    // A boolean, a fraction, a number beyond 64 bits and null: none may be turned silently into an
    // integer.
    const QJsonValue badIntegers[] = {QJsonValue(true), QJsonValue(5.5), QJsonValue(1.0e30), QJsonValue()};
    for (const QJsonValue &bad : badIntegers) {
        QJsonObject object = good;
        object[QStringLiteral("longBreakDurationMinutes")] = bad;
        EXPECT_THROW(BreakSettings::fromJson(object), DecodingError);
    }
    QJsonObject wholeDouble = good;
    // JSON does not tell 20 from 20.0, so a double without a fraction has to count as an integer.
    wholeDouble[QStringLiteral("longBreakDurationMinutes")] = 20.0;
    EXPECT_EQ(BreakSettings::fromJson(wholeDouble).longBreakDurationMinutes, 20);
    EXPECT_THROW(BreakSettings::fromJson(QJsonValue(QJsonArray())), DecodingError);
}

TEST(BreakSettings, AnchorFollowsTheZoneThroughDaylightSavingChanges)
{
    // The day is given as a moment, and its date is read in the zone: 23:30 UTC on 1 July is
    // already 01:30 on 2 July in Berlin, so the anchor is 09:00 on the 2nd, 07:00 UTC.
    const struct {
        const char *what;
        // The UTC row binds a temporary here. Brace initialization of an aggregate keeps it alive
        // as long as the array; giving the struct a constructor would end that.
        const QTimeZone &zone;
        QDateTime day;
        qint64 hour, minute;
        // A start time inside a gap moves to the moment of the jump, not on by the same amount:
        // 02:30 in Berlin gives 03:00 CEST (01:00 UTC), not 03:30. A time that occurs twice means
        // the first one, so 02:30 in October is CEST, 00:30 UTC.
        QDateTime anchor;
    } cases[] = {
        {"plain winter day", berlin(), utc(2026, 1, 14, 15, 0), 9, 0, utc(2026, 1, 14, 8, 0)},
        {"plain summer day", berlin(), utc(2026, 7, 1, 3, 0), 9, 0, utc(2026, 7, 1, 7, 0)},
        {"local date, not the UTC one", berlin(), utc(2026, 7, 1, 23, 30), 9, 0, utc(2026, 7, 2, 7, 0)},
        {"spring-forward day, after the change", berlin(), utc(2026, 3, 29, 12, 0), 9, 0, utc(2026, 3, 29, 7, 0)},
        {"spring-forward day, inside the gap", berlin(), utc(2026, 3, 29, 12, 0), 2, 30, utc(2026, 3, 29, 1, 0)},
        {"spring-forward day, gap start", berlin(), utc(2026, 3, 29, 12, 0), 2, 0, utc(2026, 3, 29, 1, 0)},
        {"fall-back day, repeated hour", berlin(), utc(2026, 10, 25, 12, 0), 2, 30, utc(2026, 10, 25, 0, 30)},
        {"fall-back day, after the change", berlin(), utc(2026, 10, 25, 12, 0), 9, 0, utc(2026, 10, 25, 8, 0)},
        {"spring-forward day, inside the gap", newYork(), utc(2026, 3, 8, 17, 0), 2, 15, utc(2026, 3, 8, 7, 0)},
        {"fall-back day, repeated hour", newYork(), utc(2026, 11, 1, 17, 0), 1, 30, utc(2026, 11, 1, 5, 30)},
        {"fall-back day, before the change", newYork(), utc(2026, 11, 1, 17, 0), 0, 30, utc(2026, 11, 1, 4, 30)},
        {"out-of-range hour and minute", berlin(), utc(2026, 1, 14, 15, 0), 30, -5, utc(2026, 1, 14, 22, 0)},
        {"negative hour", berlin(), utc(2026, 1, 14, 15, 0), -3, 99, utc(2026, 1, 13, 23, 59)},
        {"UTC", QTimeZone::utc(), utc(2026, 3, 29, 0, 0), 2, 30, utc(2026, 3, 29, 2, 30)},
    };
    for (const auto &c : cases) {
        BreakSettings settings;
        // Set directly on the fields to get past the constructor's clamping, so anchorDate() has
        // to limit them: hour -3 and minute 99 give 00:59 local, which is 23:59 UTC the day
        // before.
        settings.initialStartHour = c.hour;
        settings.initialStartMinute = c.minute;
        EXPECT_EQ(settings.anchorDate(c.day, c.zone), c.anchor)
            << c.what << " in " << c.zone.id().toStdString() << ": "
            << settings.anchorDate(c.day, c.zone).toString(Qt::ISODate).toStdString();
    }
}

TEST(BreakSchedule, DefaultsOnAnOrdinaryDay)
{
    // 2026-01-14 in Berlin: UTC+1, no change near it; 10:01 local is 09:01 UTC.
    expectBreaks(nextFour(enabledDefaults(), utc(2026, 1, 14, 9, 1), berlin()),
                 {{S, utc(2026, 1, 14, 9, 0), 5},
                  {L, utc(2026, 1, 14, 9, 30), 15},
                  {S, utc(2026, 1, 14, 10, 0), 5},
                  {S, utc(2026, 1, 14, 10, 30), 5}});
}

TEST(BreakSchedule, YesterdaysGridRunsUntilTodaysAnchor)
{
    // 08:00 local: yesterday's short grid gives 08:00 and 08:30; its long grid
    // would give 09:00, today's anchor, which is never a break time.
    expectBreaks(nextFour(enabledDefaults(), utc(2026, 1, 14, 7, 0), berlin()),
                 {{S, utc(2026, 1, 14, 7, 0), 5},
                  {S, utc(2026, 1, 14, 7, 30), 5},
                  {S, utc(2026, 1, 14, 8, 30), 5},
                  {S, utc(2026, 1, 14, 9, 0), 5}});
}

TEST(BreakSchedule, NothingWhenOffOrEmpty)
{
    const QDateTime from = utc(2026, 1, 14, 9, 1);
    // Switched off by default, with both kinds of break still enabled, so the main switch alone
    // must stop the schedule.
    BreakSettings off;
    BreakSettings bothKindsOff = enabledDefaults();
    bothKindsOff.shortBreakEnabled = false;
    bothKindsOff.longBreakEnabled = false;
    const BreakSettings on = enabledDefaults();
    EXPECT_TRUE(nextFour(off, from, berlin()).isEmpty());
    EXPECT_TRUE(nextFour(bothKindsOff, from, berlin()).isEmpty());
    // Every ordered comparison with NaN is false, so a check such as "horizon <= 0" alone would
    // let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double horizon : {0.0, -1.0, nan})
        EXPECT_TRUE(BreakScheduleGenerator::upcomingBreaks(on, from, horizon, 4, 60, berlin()).isEmpty());
    for (qint64 maxCount : {qint64(0), qint64(-1)})
        EXPECT_TRUE(BreakScheduleGenerator::upcomingBreaks(on, from, 86400, maxCount, 60, berlin()).isEmpty());
    // A default-constructed QDateTime is invalid and must give an empty list.
    EXPECT_TRUE(nextFour(on, QDateTime(), berlin()).isEmpty());
}

TEST(BreakSchedule, OnlyLongBreaks)
{
    BreakSettings settings = enabledDefaults();
    settings.shortBreakEnabled = false;
    // From the anchor at 08:00 UTC, steps of 90 minutes give 09:30, 11:00, 12:30 and 14:00. No
    // short breaks fill the spaces between.
    expectBreaks(nextFour(settings, utc(2026, 1, 14, 9, 1), berlin()),
                 {{L, utc(2026, 1, 14, 9, 30), 15},
                  {L, utc(2026, 1, 14, 11, 0), 15},
                  {L, utc(2026, 1, 14, 12, 30), 15},
                  {L, utc(2026, 1, 14, 14, 0), 15}});
}

TEST(BreakSchedule, ShortBreakGivesWayToALongOneWithinTheTolerance)
{
    // Short breaks every 31 minutes, long every 30: the first of each lie 60 s apart.
    BreakSettings settings = enabledDefaults();
    settings.shortBreakIntervalMinutes = 31;
    settings.longBreakIntervalMinutes = 30;
    const QDateTime from = utc(2026, 1, 14, 8, 0);
    // The horizon of 3800 s ends at 09:03:20 UTC, before the next long break at 09:30, so it and
    // not the count of 10 ends the list. The short break at 08:31 lies exactly 60 s from the long
    // one and is dropped, so the limit is inclusive; the one at 09:02 is 120 s away and stays.
    const auto within = BreakScheduleGenerator::upcomingBreaks(settings, from, 3800, 10, 60, berlin());
    expectBreaks(within, {{L, utc(2026, 1, 14, 8, 30), 15},
                          {L, utc(2026, 1, 14, 9, 0), 15},
                          {S, utc(2026, 1, 14, 9, 2), 5}});
    // With 59.9 s the same gap of 60 s is just too wide, and the short break at 08:31 stays. The
    // tolerance is therefore not rounded to whole seconds.
    const auto beyond = BreakScheduleGenerator::upcomingBreaks(settings, from, 3800, 10, 59.9, berlin());
    expectBreaks(beyond, {{L, utc(2026, 1, 14, 8, 30), 15},
                          {S, utc(2026, 1, 14, 8, 31), 5},
                          {L, utc(2026, 1, 14, 9, 0), 15},
                          {S, utc(2026, 1, 14, 9, 2), 5}});
}

TEST(BreakSchedule, StoredValuesOutOfRangeAreClampedAgain)
{
    BreakSettings settings = enabledDefaults();
    settings.longBreakEnabled = false;
    // Assigned after construction, like values decoded from a file. An interval of 0 must become
    // one minute, since a step of zero would never move forward.
    settings.shortBreakIntervalMinutes = 0;
    settings.shortBreakDurationMinutes = 0;
    expectBreaks(nextFour(settings, utc(2026, 1, 14, 9, 0, 30), berlin()),
                 {{S, utc(2026, 1, 14, 9, 0), 1},
                  {S, utc(2026, 1, 14, 9, 1), 1},
                  {S, utc(2026, 1, 14, 9, 2), 1},
                  {S, utc(2026, 1, 14, 9, 3), 1}});
    settings.shortBreakIntervalMinutes = -20;
    EXPECT_EQ(nextFour(settings, utc(2026, 1, 14, 9, 0, 30), berlin()).first().startTime, utc(2026, 1, 14, 9, 0));

    // Start hour 30 and minute -5: 23:00 local.
    settings = enabledDefaults();
    settings.initialStartHour = 30;
    settings.initialStartMinute = -5;
    settings.longBreakEnabled = false;
    // The anchor is 22:00 UTC, so at 22:10 the first break still ahead is the one 30 minutes after
    // it.
    EXPECT_EQ(nextFour(settings, utc(2026, 1, 14, 22, 10), berlin()).first().startTime, utc(2026, 1, 14, 22, 30));

    // Absurd values of a hand-edited file neither overflow nor hang.
    const qint64 huge = std::numeric_limits<qint64>::max();
    // The constructor limits the extremes before the generator sees them.
    const BreakSettings absurd(true, 0, 0, true, huge, huge, true, std::numeric_limits<qint64>::min(), huge);
    // Neither the horizon nor the count sets a practical limit here, so the call returns only if
    // the generator's work is bounded in some other way.
    const auto breaks = BreakScheduleGenerator::upcomingBreaks(absurd, utc(2026, 1, 14, 9, 0),
                                                               std::numeric_limits<double>::infinity(),
                                                               std::numeric_limits<qint64>::max(), 60, berlin());
    EXPECT_FALSE(breaks.isEmpty());
    // A start plus a duration that overflowed would give an invalid end or one before the start.
    for (const Meeting &m : breaks)
        EXPECT_TRUE(m.endTime && m.endTime->isValid() && *m.endTime > m.startTime);
}

TEST(BreakSchedule, WindowStartsOneMinuteBeforeNowAndIdsStayStable)
{
    BreakSettings settings = enabledDefaults();
    settings.longBreakEnabled = false;
    // The 10:00 local short break (09:00 UTC), 30 s and 61 s after it began.
    EXPECT_EQ(nextFour(settings, utc(2026, 1, 14, 9, 0, 30), berlin()).first().startTime, utc(2026, 1, 14, 9, 0));
    // With 61 s gone the window begins at 09:00:01, so the 09:00 break has dropped out and the
    // 09:30 one comes first.
    EXPECT_EQ(nextFour(settings, utc(2026, 1, 14, 9, 1, 1), berlin()).first().startTime, utc(2026, 1, 14, 9, 30));

    // No break lies between the two moments, so both lists hold 09:30, 10:00, 10:30 and 11:00 and
    // must agree in every compared field. Nothing in a meeting may depend on when it was
    // generated.
    const auto earlier = nextFour(enabledDefaults(), utc(2026, 1, 14, 9, 20), berlin());
    const auto later = nextFour(enabledDefaults(), utc(2026, 1, 14, 9, 21), berlin());
    EXPECT_EQ(earlier, later);
    const auto muchLater = nextFour(enabledDefaults(), utc(2026, 1, 14, 10, 1), berlin());
    // At 10:01 the 10:00 break is just inside the window. It comes first now but was second
    // before, so its place in the list must not enter its id.
    EXPECT_EQ(muchLater.first(), earlier.at(1));
    // 1768383000 is 2026-01-14 09:30 UTC in seconds. A literal value also catches a change of the
    // key format that the generator and expectBreaks might otherwise share.
    EXPECT_EQ(earlier.first().externalID, QStringLiteral("velmo-break:long:1768383000"));
}

TEST(BreakSchedule, GridKeepsItsStepAcrossTheSpringForwardNight)
{
    // Berlin, 2026-03-29: clocks jump from 02:00 to 03:00. Yesterday's grid,
    // anchored at 09:00 CET, runs on in real time until today's 09:00 CEST, so
    // at 08:00 CEST its short breaks fall at 08:00 and 08:30 and its long grid
    // (every 90 min from 08:00 UTC yesterday) at 08:30, taking the short one's place.
    expectBreaks(nextFour(enabledDefaults(), utc(2026, 3, 29, 6, 0), berlin()),
                 {{S, utc(2026, 3, 29, 6, 0), 5},
                  {L, utc(2026, 3, 29, 6, 30), 15},
                  {S, utc(2026, 3, 29, 7, 30), 5},
                  {S, utc(2026, 3, 29, 8, 0), 5}});
}

TEST(BreakSchedule, StartTimeInsideTheGapOrTheRepeatedHour)
{
    // Berlin, start 02:30 on the spring-forward day: the grid starts at 03:00 CEST.
    BreakSettings gap = enabledDefaults();
    gap.initialStartHour = 2;
    gap.initialStartMinute = 30;
    // The anchor is 01:00 UTC, the moment of the jump, so short breaks follow at 01:30 and 02:00,
    // and at 02:30 the long one, 90 minutes on, replaces the third.
    expectBreaks(nextFour(gap, utc(2026, 3, 29, 1, 30), berlin()),
                 {{S, utc(2026, 3, 29, 1, 30), 5},
                  {S, utc(2026, 3, 29, 2, 0), 5},
                  {L, utc(2026, 3, 29, 2, 30), 15},
                  {S, utc(2026, 3, 29, 3, 0), 5}});
    // Just before the gap, yesterday's grid (from 02:30 CET) stops at today's
    // anchor: the moment the clocks jump is no break of either day.
    expectBreaks(nextFour(gap, utc(2026, 3, 29, 0, 50), berlin()),
                 {{S, utc(2026, 3, 29, 1, 30), 5},
                  {S, utc(2026, 3, 29, 2, 0), 5},
                  {L, utc(2026, 3, 29, 2, 30), 15},
                  {S, utc(2026, 3, 29, 3, 0), 5}});

    // New York, start 01:30 on the fall-back day: the first 01:30 (EDT) anchors
    // the grid, so 01:00 and 01:30 EST follow as its first two short breaks.
    BreakSettings fold = enabledDefaults();
    fold.initialStartHour = 1;
    fold.initialStartMinute = 30;
    // The anchor is 05:30 UTC. Taking the second 01:30, at 06:30 UTC, as the anchor would make
    // that moment no break and shift the long one from 07:00 to 08:00.
    expectBreaks(nextFour(fold, utc(2026, 11, 1, 5, 45), newYork()),
                 {{S, utc(2026, 11, 1, 6, 0), 5},
                  {S, utc(2026, 11, 1, 6, 30), 5},
                  {L, utc(2026, 11, 1, 7, 0), 15},
                  {S, utc(2026, 11, 1, 7, 30), 5}});
}

TEST(BreakSchedule, EveryBreakOfADayAcrossTheFallBackNightOnce)
{
    // A whole day around New York's fall-back night, short breaks every 7 minutes:
    // no duplicate ids, strictly increasing starts.
    BreakSettings settings = enabledDefaults();
    settings.initialStartHour = 1;
    settings.initialStartMinute = 30;
    settings.longBreakEnabled = false;
    // Seven minutes do not divide a day evenly, so neighbouring grids are out of step: the old one
    // ends at 05:25 UTC, the new anchor is 05:30 and its first break 05:37. An overlap of the two
    // would show up as extra starts.
    settings.shortBreakIntervalMinutes = 7;
    // About 206 breaks fit into a day, far below the count of 1000, so the horizon ends the list.
    const auto breaks = BreakScheduleGenerator::upcomingBreaks(settings, utc(2026, 10, 31, 20, 0), 86400, 1000,
                                                               60, newYork());
    ASSERT_FALSE(breaks.isEmpty());
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < breaks.size(); ++i) {
        // The set drops repeated ids, so a smaller size than the list's reveals a duplicate.
        ids.insert(breaks[i].id);
        if (i > 0) {
            EXPECT_GT(breaks[i].startTime, breaks[i - 1].startTime);
        }
    }
    EXPECT_EQ(ids.size(), breaks.size());
    // The list has to reach both ends of the window to within one step of 7 minutes, so an early
    // stop at the clock change would fail here.
    EXPECT_LE(breaks.first().startTime, utc(2026, 10, 31, 20, 7));
    EXPECT_GE(breaks.last().startTime, utc(2026, 11, 1, 19, 53));
}
