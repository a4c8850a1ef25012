/*
 * Checks the countdown texts around a start time and during a break. countdownText counts to and
 * past the start, breakRemainingText counts down to the end of a rest, and overlayCountdownText
 * chooses between them from the event's source, its end and the current time. The tables walk
 * along the borders where rounding or a change of unit alters the text.
 */
#include "Models/ReminderTimeFormatter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

using namespace velmo;

namespace {

struct TextCase {
    double remaining;
    const char *text;
};

QDateTime at(int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(h, mi, s, ms), QTimeZone::utc());
}

ReminderEvent eventFor(MeetingSource source, QDateTime start, std::optional<QDateTime> end)
{
    Meeting meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Sync");
    meeting.startTime = start;
    meeting.endTime = end;
    meeting.source = source;
    return ReminderEvent(meeting, TriggerKind::upcoming, start);
}

} // namespace

TEST(ReminderTimeFormatter, CountdownText)
{
    // Intervals are rounded to whole seconds before the unit is chosen: 3599.5 becomes 3600 and
    // reads In 1h. Up to five seconds late still reads Now, so -5.4 becomes -5 and Now, but -5.5
    // becomes -6 and +6s. Past days hide the hours, so -200000, which is 2d 7h, reads 2d ago,
    // while 90000 ahead reads In 1d 1h.
    const TextCase cases[] = {
        {0, "Now"},           {0.49, "Now"},         {0.5, "In 00:01"},       {59, "In 00:59"},
        {60, "In 01:00"},     {3599.4, "In 59:59"},  {3599.5, "In 1h"},       {3659, "In 1h"},
        {3660, "In 1h 1m"},   {86399, "In 23h 59m"}, {86400, "In 1d"},        {89999, "In 1d"},
        {90000, "In 1d 1h"},  {-5, "Now"},           {-5.4, "Now"},           {-5.5, "+6s"},
        {-59, "+59s"},        {-60, "+1m 00s"},      {-3599, "+59m 59s"},     {-3600, "1h ago"},
        {-3659, "1h ago"},    {-3660, "1h 1m ago"},  {-86399, "23h 59m ago"}, {-86400, "1d ago"},
        {-200000, "2d ago"},  {-0.0, "Now"},         {-65, "+1m 05s"},        {7500, "In 2h 5m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReminderTimeFormatter::countdownText(c.remaining), QLatin1String(c.text)) << c.remaining;
}

TEST(ReminderTimeFormatter, BreakRemainingText)
{
    // Fractions are rounded up here, so Done does not appear while some rest is left: 0.2 reads
    // 00:01 and 59.01 reads 01:00. That also carries 3599.2 over to 1h.
    const TextCase cases[] = {
        {0, "Done"},           {-30, "Done"},           {-0.8, "Done"},      {0.2, "00:01 left"},
        {59.01, "01:00 left"}, {300, "05:00 left"},     {270, "04:30 left"}, {3599, "59:59 left"},
        {3599.2, "1h left"},   {3659, "1h left"},       {3660, "1h 1m left"}, {5400, "1h 30m left"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReminderTimeFormatter::breakRemainingText(c.remaining), QLatin1String(c.text)) << c.remaining;
}

// Far beyond any date in use the texts are free, but they must come out
// without overflow (UBSan watches the conversions).
TEST(ReminderTimeFormatter, ExtremeIntervalsGiveSomeText)
{
    // The largest qint64 has no exact double and rounds up to 2^63, one past the range, so casting
    // it back unchecked would overflow.
    const double extremes[] = {
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),    9.3e18,
        -9.3e18,                                  double(std::numeric_limits<qint64>::max()),
        double(std::numeric_limits<qint64>::min()),
    };
    for (double value : extremes) {
        EXPECT_FALSE(ReminderTimeFormatter::countdownText(value).isEmpty()) << value;
        EXPECT_FALSE(ReminderTimeFormatter::breakRemainingText(value).isEmpty()) << value;
    }
    EXPECT_EQ(ReminderTimeFormatter::countdownText(std::numeric_limits<double>::infinity()).left(3), "In ");
    EXPECT_TRUE(ReminderTimeFormatter::countdownText(-std::numeric_limits<double>::infinity()).endsWith("d ago"));
    EXPECT_EQ(ReminderTimeFormatter::breakRemainingText(-std::numeric_limits<double>::infinity()), "Done");
}

TEST(ReminderTimeFormatter, OverlayTextOfABreakCountsDownItsRestOnceStarted)
{
    // At 09:59:30 the start is still ahead and the ordinary countdown applies. From 10:00 on the
    // time to the end counts, 300 seconds at first; the half second left at 10:04:59.5 is rounded
    // up to one.
    const auto event = eventFor(MeetingSource::breakReminder(BreakKind::short_), at(10, 0), at(10, 5));
    const struct {
        QDateTime now;
        const char *text;
    } cases[] = {
        {at(9, 59, 30), "In 00:30"},        {at(10, 0), "05:00 left"}, {at(10, 4, 59, 500), "00:01 left"},
        {at(10, 5), "Done"},                {at(11, 0), "Done"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReminderTimeFormatter::overlayCountdownText(event, c.now), QLatin1String(c.text))
            << c.now.toString(Qt::ISODateWithMs).toStdString();
}

TEST(ReminderTimeFormatter, OverlayTextOfAMeetingIgnoresItsEnd)
{
    // At 12:00 the start is two hours back and the end one hour; 2h ago shows that the start is
    // what counts.
    const auto meeting = eventFor(MeetingSource::calendar(QStringLiteral("Work")), at(10, 0), at(11, 0));
    EXPECT_EQ(ReminderTimeFormatter::overlayCountdownText(meeting, at(10, 0, 3)), "Now");
    EXPECT_EQ(ReminderTimeFormatter::overlayCountdownText(meeting, at(10, 0, 10)), "+10s");
    EXPECT_EQ(ReminderTimeFormatter::overlayCountdownText(meeting, at(10, 30)), "+30m 00s");
    EXPECT_EQ(ReminderTimeFormatter::overlayCountdownText(meeting, at(12, 0)), "2h ago");

    // Without an end there is no rest to count down, so this break shows the time since its start.
    const auto openBreak = eventFor(MeetingSource::breakReminder(BreakKind::long_), at(10, 0), std::nullopt);
    EXPECT_EQ(ReminderTimeFormatter::overlayCountdownText(openBreak, at(10, 5)), "+5m 00s");
}
