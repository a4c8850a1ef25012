/*
 * Holds sample events as raw iCalendar text, the week they are queried over, and small helpers to
 * build expected times and pick out results. A sample is a bare VEVENT, so several can be joined
 * and wrapped by calendarText, or added to a calendar one by one. The dates are fixed in January
 * 2026, apart from one event placed outside the week on purpose, and the tests' expected numbers
 * depend on them.
 */
#pragma once

// iCalendar texts and helpers shared by the tests of the expansion and of the store.

#include "Platform/SystemCalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <ostream>

// Readable failures: gtest would print these as bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
// Stands in the global namespace like QDateTime itself, because gtest finds PrintTo through the
// argument's namespace. Printing in UTC makes moments from different zones comparable.
inline void PrintTo(const QDateTime &moment, std::ostream *out)
{
    *out << moment.toUTC().toString(Qt::ISODate).toStdString();
}

namespace velmo::test {

// Only the day varies: year and month are always January 2026.
inline QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute), QTimeZone::utc());
}

// Midnight in the system's zone, given in UTC, so its value depends on the machine. In Berlin the
// 10th gives 23:00 UTC on the 9th.
inline QDateTime localMidnight(int day)
{
    return QDateTime(QDate(2026, 1, day), QTime(0, 0), Qt::LocalTime).toUTC();
}

// Monday 5 January, with the end seven days later at midnight UTC.
inline const QDateTime weekStart = utc(5, 0);
inline const QDateTime weekEnd = utc(12, 0);

// The body must end with a line break, because END:VCALENDAR is appended directly to it.
inline QByteArray calendarText(const QByteArray &body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmo//Tests//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// Takes the list by value and sorts that copy. Events with equal starts keep their order.
inline QList<SystemCalendarEvent> sortedByStart(QList<SystemCalendarEvent> events)
{
    std::stable_sort(events.begin(), events.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    return events;
}

// The result is in order of start, so tests can index into it whatever order the events came in.
// An unknown UID gives an empty list.
inline QList<SystemCalendarEvent> withUid(const QList<SystemCalendarEvent> &events, const QString &uid)
{
    QList<SystemCalendarEvent> found;
    for (const auto &event : events)
        if (event.uid == uid)
            found.append(event);
    return sortedByStart(found);
}

// Names its zone without a VTIMEZONE, so the reader has to know Europe/Berlin itself.
inline const QByteArray singleEvent =
    "BEGIN:VEVENT\r\nUID:single-1\r\nSUMMARY:Design review\r\n"
    "DTSTART;TZID=Europe/Berlin:20260106T100000\r\nDTEND;TZID=Europe/Berlin:20260106T110000\r\n"
    "LOCATION:Room 4\r\nDESCRIPTION:Join at https://meet.google.com/abc-defg-hij\r\n"
    "URL:https://example.com/agenda\r\nSTATUS:CONFIRMED\r\nEND:VEVENT\r\n";
// Ten repeats from the 5th to the 14th, without the 7th. They run past the end of the week, so the
// range has to cut them off.
inline const QByteArray dailyEvent =
    "BEGIN:VEVENT\r\nUID:daily-1\r\nSUMMARY:Standup\r\nDTSTART:20260105T083000Z\r\nDTEND:20260105T084500Z\r\n"
    "RRULE:FREQ=DAILY;COUNT=10\r\nEXDATE:20260107T083000Z\r\nEND:VEVENT\r\n";
// RECURRENCE-ID holds the original start of the repeat it replaces, the 8th at 08:30, and has to
// match it exactly.
inline const QByteArray movedOccurrence =
    "BEGIN:VEVENT\r\nUID:daily-1\r\nRECURRENCE-ID:20260108T083000Z\r\nSUMMARY:Standup (moved)\r\n"
    "DTSTART:20260108T120000Z\r\nDTEND:20260108T121500Z\r\nEND:VEVENT\r\n";
inline const QByteArray cancelledEvent =
    "BEGIN:VEVENT\r\nUID:cancelled-1\r\nSUMMARY:Called off\r\nDTSTART:20260107T150000Z\r\nDTEND:20260107T160000Z\r\n"
    "STATUS:CANCELLED\r\nEND:VEVENT\r\n";
// Has no STATUS, and one attendee's address uses a capital MAILTO, so both cases are covered.
inline const QByteArray declinedEvent =
    "BEGIN:VEVENT\r\nUID:declined-1\r\nSUMMARY:Budget\r\nDTSTART:20260109T140000Z\r\nDTEND:20260109T150000Z\r\n"
    "ORGANIZER:mailto:boss@example.org\r\n"
    "ATTENDEE;PARTSTAT=ACCEPTED:mailto:boss@example.org\r\n"
    "ATTENDEE;CN=Me;PARTSTAT=DECLINED:MAILTO:me@example.org\r\nEND:VEVENT\r\n";
// One day long: the end date is the first day after the event.
inline const QByteArray allDayEvent =
    "BEGIN:VEVENT\r\nUID:holiday-1\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20260110\r\nDTEND;VALUE=DATE:20260111\r\n"
    "END:VEVENT\r\n";
inline const QByteArray laterEvent =
    "BEGIN:VEVENT\r\nUID:later-1\r\nSUMMARY:Next month\r\nDTSTART:20260205T090000Z\r\nDTEND:20260205T100000Z\r\n"
    "END:VEVENT\r\n";

} // namespace velmo::test
