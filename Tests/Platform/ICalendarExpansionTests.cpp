/*
 * Feeds iCalendar text straight to the expansion and checks the events that come out, with no
 * calendar service involved. The samples are wrapped in a calendar, expanded over the week from 5
 * to 12 January 2026 and picked out by UID in order of their start. Together the tests cover plain
 * fields, repeats with exceptions, the ways of writing a time, and the limits of the range.
 */
#include "Platform/ICalendarExpansion.h"

#include "ICalendarSamples.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

TEST(ICalendarExpansion, ReadsTheFieldsOfAnEvent)
{
    // The address in the last argument is not in the text; it is passed on to the events as their
    // calendar's address.
    const auto events = expandICalendar(calendarText(singleEvent + declinedEvent), "cal",
                                                                weekStart, weekEnd, QString("me@example.org"));
    ASSERT_EQ(events.size(), 2);
    const auto single = withUid(events, "single-1").value(0);
    EXPECT_EQ(single.calendarIdentifier, "cal");
    EXPECT_EQ(single.summary, "Design review");
    // 10:00 in Berlin is one hour ahead of UTC in January.
    EXPECT_EQ(single.start, utc(6, 9));
    EXPECT_EQ(single.end, utc(6, 10));
    EXPECT_FALSE(single.isAllDay);
    EXPECT_EQ(single.location, "Room 4");
    EXPECT_EQ(single.description, "Join at https://meet.google.com/abc-defg-hij");
    EXPECT_EQ(single.url, "https://example.com/agenda");
    EXPECT_EQ(single.status, SystemEventStatus::confirmed);
    EXPECT_TRUE(single.attendees.isEmpty());
    EXPECT_EQ(single.calendarEmail, "me@example.org");

    const auto declined = withUid(events, "declined-1").value(0);
    // This sample has no STATUS line, which must stay distinct from a confirmed event.
    EXPECT_EQ(declined.status, SystemEventStatus::none);
    EXPECT_FALSE(declined.location.has_value());
    EXPECT_FALSE(declined.url.has_value());
    // The boss is both organizer and attendee but is listed once. The mailto prefix is dropped
    // whether it is written in small or capital letters.
    const QList<SystemCalendarAttendee> attendees{{"boss@example.org", SystemParticipationStatus::accepted},
                                                  {"me@example.org", SystemParticipationStatus::declined}};
    EXPECT_EQ(declined.attendees, attendees);
}

TEST(ICalendarExpansion, ExpandsRepeatsWithExceptionsAndMovedOccurrences)
{
    // The moved occurrence is a VEVENT of its own that shares the UID of the series and takes the
    // place of one repeat.
    const auto events = expandICalendar(calendarText(dailyEvent + movedOccurrence), "cal",
                                                                weekStart, weekEnd);
    const auto standups = withUid(events, "daily-1");
    QList<QDateTime> starts;
    for (const auto &event : standups)
        starts.append(event.start);
    // Ten daily repeats start on the 5th, and seven of them fall in the week. The 7th is excluded,
    // which leaves six, and the 8th is at 12:00 where the series would have 08:30.
    const QList<QDateTime> expected{utc(5, 8, 30), utc(6, 8, 30), utc(8, 12), utc(9, 8, 30), utc(10, 8, 30),
                                    utc(11, 8, 30)};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(standups.value(2).summary, "Standup (moved)");
    EXPECT_EQ(standups.value(2).end, utc(8, 12, 15));
    // The day after the moved one has the series' own title and length again, so the change stays
    // with its single occurrence.
    EXPECT_EQ(standups.value(3).summary, "Standup");
    EXPECT_EQ(standups.value(3).end, utc(9, 8, 45));
}

TEST(ICalendarExpansion, ReadsZonesDatesAndFloatingTimes)
{
    // A zone of the text's own (no daylight saving, three hours west of UTC),
    // a date-only event, and a floating time read in the system's zone.
    const QByteArray body =
        "BEGIN:VTIMEZONE\r\nTZID:Custom/West\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:-0300\r\nTZOFFSETTO:-0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nUID:zoned\r\nDTSTART;TZID=Custom/West:20260106T090000\r\n"
        "DTEND;TZID=Custom/West:20260106T093000\r\nEND:VEVENT\r\n"
        + allDayEvent
        + "BEGIN:VEVENT\r\nUID:floating\r\nDTSTART:20260107T120000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n";
    const auto events = expandICalendar(calendarText(body), "cal", weekStart, weekEnd);
    ASSERT_EQ(events.size(), 3);
    const auto zoned = withUid(events, "zoned").value(0);
    // 09:00 at three hours west of UTC is 12:00 UTC.
    EXPECT_EQ(zoned.start, utc(6, 12));
    EXPECT_EQ(zoned.end, utc(6, 12, 30));
    // A missing SUMMARY is reported as absent, not as an empty text.
    EXPECT_FALSE(zoned.summary.has_value());

    const auto holiday = withUid(events, "holiday-1").value(0);
    EXPECT_TRUE(holiday.isAllDay);
    EXPECT_EQ(holiday.start, localMidnight(10));
    // The end date of an all-day event is exclusive, so a holiday on the 10th ends at midnight of
    // the 11th.
    EXPECT_EQ(holiday.end, localMidnight(11));

    const auto floating = withUid(events, "floating").value(0);
    // Worked out in the system's zone, so the test holds wherever it is run.
    const QDateTime localNoon = QDateTime(QDate(2026, 1, 7), QTime(12, 0), Qt::LocalTime).toUTC();
    EXPECT_EQ(floating.start, localNoon);
    // The event gives a DURATION of one hour and no end, so the end has to be derived from the
    // start.
    EXPECT_EQ(floating.end, localNoon.addSecs(3600));
}

TEST(ICalendarExpansion, KeepsToTheRangeAndIgnoresBrokenText)
{
    const auto events = expandICalendar(calendarText(laterEvent + cancelledEvent), "cal",
                                                                weekStart, weekEnd);
    // The event in February is left out. The cancelled one is kept with its status, so leaving it
    // out is up to the caller.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].uid, "cancelled-1");
    EXPECT_EQ(events[0].status, SystemEventStatus::cancelled);

    // An event ending exactly where the range starts is outside it.
    const auto touching = expandICalendar(calendarText(singleEvent), "cal", utc(6, 10),
                                                                  utc(6, 12));
    EXPECT_TRUE(touching.isEmpty());

    // Text that cannot be read gives an empty list, not an exception.
    EXPECT_TRUE(expandICalendar("not a calendar", "cal", weekStart, weekEnd).isEmpty());
    // A lone VEVENT is read too.
    EXPECT_EQ(expandICalendar(singleEvent, "cal", weekStart, weekEnd).size(), 1);
}
