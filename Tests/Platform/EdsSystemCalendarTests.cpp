#include "EdsTestCalendar.h"

#include "Platform/EdsSystemCalendar.h"

#include "AsyncTest.h"

#include <QTimeZone>

#include <algorithm>

using namespace velmo;

// Readable failures: gtest would print these as bytes.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
static void PrintTo(const QDateTime &moment, std::ostream *out)
{
    *out << moment.toUTC().toString(Qt::ISODate).toStdString();
}

namespace {

QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute), QTimeZone::utc());
}

QDateTime localMidnight(int day)
{
    return QDateTime(QDate(2026, 1, day), QTime(0, 0), Qt::LocalTime).toUTC();
}

const QDateTime weekStart = utc(5, 0);
const QDateTime weekEnd = utc(12, 0);

QByteArray calendarText(const QByteArray &body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmo//Tests//EN\r\n" + body + "END:VCALENDAR\r\n";
}

QList<SystemCalendarEvent> sortedByStart(QList<SystemCalendarEvent> events)
{
    std::stable_sort(events.begin(), events.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    return events;
}

QList<SystemCalendarEvent> withUid(const QList<SystemCalendarEvent> &events, const QString &uid)
{
    QList<SystemCalendarEvent> found;
    for (const auto &event : events)
        if (event.uid == uid)
            found.append(event);
    return sortedByStart(found);
}

const QByteArray singleEvent =
    "BEGIN:VEVENT\r\nUID:single-1\r\nSUMMARY:Design review\r\n"
    "DTSTART;TZID=Europe/Berlin:20260106T100000\r\nDTEND;TZID=Europe/Berlin:20260106T110000\r\n"
    "LOCATION:Room 4\r\nDESCRIPTION:Join at https://meet.google.com/abc-defg-hij\r\n"
    "URL:https://example.com/agenda\r\nSTATUS:CONFIRMED\r\nEND:VEVENT\r\n";
const QByteArray dailyEvent =
    "BEGIN:VEVENT\r\nUID:daily-1\r\nSUMMARY:Standup\r\nDTSTART:20260105T083000Z\r\nDTEND:20260105T084500Z\r\n"
    "RRULE:FREQ=DAILY;COUNT=10\r\nEXDATE:20260107T083000Z\r\nEND:VEVENT\r\n";
const QByteArray movedOccurrence =
    "BEGIN:VEVENT\r\nUID:daily-1\r\nRECURRENCE-ID:20260108T083000Z\r\nSUMMARY:Standup (moved)\r\n"
    "DTSTART:20260108T120000Z\r\nDTEND:20260108T121500Z\r\nEND:VEVENT\r\n";
const QByteArray cancelledEvent =
    "BEGIN:VEVENT\r\nUID:cancelled-1\r\nSUMMARY:Called off\r\nDTSTART:20260107T150000Z\r\nDTEND:20260107T160000Z\r\n"
    "STATUS:CANCELLED\r\nEND:VEVENT\r\n";
const QByteArray declinedEvent =
    "BEGIN:VEVENT\r\nUID:declined-1\r\nSUMMARY:Budget\r\nDTSTART:20260109T140000Z\r\nDTEND:20260109T150000Z\r\n"
    "ORGANIZER:mailto:boss@example.org\r\n"
    "ATTENDEE;PARTSTAT=ACCEPTED:mailto:boss@example.org\r\n"
    "ATTENDEE;CN=Me;PARTSTAT=DECLINED:MAILTO:me@example.org\r\nEND:VEVENT\r\n";
const QByteArray allDayEvent =
    "BEGIN:VEVENT\r\nUID:holiday-1\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20260110\r\nDTEND;VALUE=DATE:20260111\r\n"
    "END:VEVENT\r\n";
const QByteArray laterEvent =
    "BEGIN:VEVENT\r\nUID:later-1\r\nSUMMARY:Next month\r\nDTSTART:20260205T090000Z\r\nDTEND:20260205T100000Z\r\n"
    "END:VEVENT\r\n";

} // namespace

// ---- Reading iCalendar text, without the store ----

TEST(EdsICalendarMapping, ReadsTheFieldsOfAnEvent)
{
    const auto events = EdsSystemCalendar::eventsFromICalendar(calendarText(singleEvent + declinedEvent), "cal",
                                                                weekStart, weekEnd, QString("me@example.org"));
    ASSERT_EQ(events.size(), 2);
    const auto single = withUid(events, "single-1").value(0);
    EXPECT_EQ(single.calendarIdentifier, "cal");
    EXPECT_EQ(single.summary, "Design review");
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
    EXPECT_EQ(declined.status, SystemEventStatus::none);
    EXPECT_FALSE(declined.location.has_value());
    EXPECT_FALSE(declined.url.has_value());
    const QList<SystemCalendarAttendee> attendees{{"boss@example.org", SystemParticipationStatus::accepted},
                                                  {"me@example.org", SystemParticipationStatus::declined}};
    EXPECT_EQ(declined.attendees, attendees);
}

TEST(EdsICalendarMapping, ExpandsRepeatsWithExceptionsAndMovedOccurrences)
{
    const auto events = EdsSystemCalendar::eventsFromICalendar(calendarText(dailyEvent + movedOccurrence), "cal",
                                                                weekStart, weekEnd);
    const auto standups = withUid(events, "daily-1");
    QList<QDateTime> starts;
    for (const auto &event : standups)
        starts.append(event.start);
    const QList<QDateTime> expected{utc(5, 8, 30), utc(6, 8, 30), utc(8, 12), utc(9, 8, 30), utc(10, 8, 30),
                                    utc(11, 8, 30)};
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(standups.value(2).summary, "Standup (moved)");
    EXPECT_EQ(standups.value(2).end, utc(8, 12, 15));
    EXPECT_EQ(standups.value(3).summary, "Standup");
    EXPECT_EQ(standups.value(3).end, utc(9, 8, 45));
}

TEST(EdsICalendarMapping, ReadsZonesDatesAndFloatingTimes)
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
    const auto events = EdsSystemCalendar::eventsFromICalendar(calendarText(body), "cal", weekStart, weekEnd);
    ASSERT_EQ(events.size(), 3);
    const auto zoned = withUid(events, "zoned").value(0);
    EXPECT_EQ(zoned.start, utc(6, 12));
    EXPECT_EQ(zoned.end, utc(6, 12, 30));
    EXPECT_FALSE(zoned.summary.has_value());

    const auto holiday = withUid(events, "holiday-1").value(0);
    EXPECT_TRUE(holiday.isAllDay);
    EXPECT_EQ(holiday.start, localMidnight(10));
    EXPECT_EQ(holiday.end, localMidnight(11));

    const auto floating = withUid(events, "floating").value(0);
    const QDateTime localNoon = QDateTime(QDate(2026, 1, 7), QTime(12, 0), Qt::LocalTime).toUTC();
    EXPECT_EQ(floating.start, localNoon);
    EXPECT_EQ(floating.end, localNoon.addSecs(3600));
}

TEST(EdsICalendarMapping, KeepsToTheRangeAndIgnoresBrokenText)
{
    const auto events = EdsSystemCalendar::eventsFromICalendar(calendarText(laterEvent + cancelledEvent), "cal",
                                                                weekStart, weekEnd);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].uid, "cancelled-1");
    EXPECT_EQ(events[0].status, SystemEventStatus::cancelled);

    // An event ending exactly where the range starts is outside it.
    const auto touching = EdsSystemCalendar::eventsFromICalendar(calendarText(singleEvent), "cal", utc(6, 10),
                                                                  utc(6, 12));
    EXPECT_TRUE(touching.isEmpty());

    EXPECT_TRUE(EdsSystemCalendar::eventsFromICalendar("not a calendar", "cal", weekStart, weekEnd).isEmpty());
    // A lone VEVENT is read too.
    EXPECT_EQ(EdsSystemCalendar::eventsFromICalendar(singleEvent, "cal", weekStart, weekEnd).size(), 1);
}

// ---- The store itself, in the private session ----

class EdsSystemCalendarStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        VELMO_REQUIRE_TEST_SESSION();
        seeded = std::make_unique<test::EdsTestCalendar>("Velmo Test Work");
        ASSERT_TRUE(seeded->isReady());
        seeded->add(singleEvent);
        seeded->add(dailyEvent);
        seeded->detach(movedOccurrence);
        seeded->add(cancelledEvent);
        seeded->add(declinedEvent);
        seeded->add(allDayEvent);
        seeded->add(laterEvent);
        // The calendar's registry learns of the new source over the bus.
        ASSERT_TRUE(test::waitUntil([&] { return findSeeded().has_value(); }));
    }

    std::optional<SystemCalendarSource> findSeeded()
    {
        for (const auto &source : store.calendars())
            if (source.identifier == seeded->identifier())
                return source;
        return std::nullopt;
    }

    EdsSystemCalendar store;
    std::unique_ptr<test::EdsTestCalendar> seeded;
};

TEST_F(EdsSystemCalendarStore, ListsTheCalendarsWithTheirAccountAndColour)
{
    EXPECT_TRUE(store.isAvailable());
    const auto source = findSeeded();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->title, "Velmo Test Work");
    EXPECT_EQ(source->accountName, seeded->accountName());
    EXPECT_FALSE(source->accountName.value_or(QString()).isEmpty());
    EXPECT_EQ(source->color, "#62a0ea");
    EXPECT_FALSE(source->isDefault);

    // A fresh store's default calendar is its own personal one.
    const auto calendars = store.calendars();
    EXPECT_EQ(std::count_if(calendars.begin(), calendars.end(), [](const auto &c) { return c.isDefault; }), 1);
}

TEST_F(EdsSystemCalendarStore, ExpandsAWeekOfTheSeededCalendar)
{
    const auto events = test::await(store.events({seeded->identifier(), "no-such-calendar"}, weekStart, weekEnd));
    // One event, six standups, the cancelled and the declined one, the holiday.
    ASSERT_EQ(events.size(), 10);
    for (const auto &event : events) {
        EXPECT_EQ(event.calendarIdentifier, seeded->identifier());
        // Local calendars have no address of their own.
        EXPECT_FALSE(event.calendarEmail.has_value());
    }
    EXPECT_EQ(withUid(events, "later-1").size(), 0);

    const auto single = withUid(events, "single-1").value(0);
    EXPECT_EQ(single.start, utc(6, 9));
    EXPECT_EQ(single.end, utc(6, 10));
    EXPECT_EQ(single.url, "https://example.com/agenda");
    EXPECT_EQ(single.location, "Room 4");

    const auto standups = withUid(events, "daily-1");
    ASSERT_EQ(standups.size(), 6);
    EXPECT_EQ(standups[2].start, utc(8, 12));
    EXPECT_EQ(standups[2].summary, "Standup (moved)");
    EXPECT_EQ(standups[1].start, utc(6, 8, 30));

    EXPECT_EQ(withUid(events, "cancelled-1").value(0).status, SystemEventStatus::cancelled);
    const auto declined = withUid(events, "declined-1").value(0);
    ASSERT_EQ(declined.attendees.size(), 2);
    EXPECT_EQ(declined.attendees[1].email, "me@example.org");
    EXPECT_EQ(declined.attendees[1].status, SystemParticipationStatus::declined);

    const auto holiday = withUid(events, "holiday-1").value(0);
    EXPECT_TRUE(holiday.isAllDay);
    EXPECT_EQ(holiday.start, localMidnight(10));

    EXPECT_TRUE(test::await(store.events({}, weekStart, weekEnd)).isEmpty());
    EXPECT_TRUE(test::await(store.events({"no-such-calendar"}, weekStart, weekEnd)).isEmpty());
}

TEST_F(EdsSystemCalendarStore, ReadsTheMailIdentitiesOfTheDesktop)
{
    seeded->addMailIdentity("me@example.org", "Me Too <me.too@example.org>");
    ASSERT_TRUE(test::waitUntil([&] { return store.mailIdentityAddresses().contains("me@example.org"); }));
    EXPECT_TRUE(store.mailIdentityAddresses().contains("me.too@example.org"));
}

// The registry made on a thread of its own follows the store like one made on
// the main thread: calendars added afterwards show up, events can be read.
TEST_F(EdsSystemCalendarStore, ConnectingOffTheLoopReachesTheSameLiveStore)
{
    EdsSystemCalendar connected;
    test::await(connected.connect());
    EXPECT_TRUE(connected.isConnected());
    EXPECT_TRUE(connected.isAvailable());
    const auto hasCalendar = [&](const QString &identifier) {
        const auto calendars = connected.calendars();
        return std::any_of(calendars.begin(), calendars.end(), [&](const auto &c) { return c.identifier == identifier; });
    };
    EXPECT_TRUE(hasCalendar(seeded->identifier()));

    test::EdsTestCalendar later("Velmo Test Later");
    ASSERT_TRUE(later.isReady());
    EXPECT_TRUE(test::waitUntil([&] { return hasCalendar(later.identifier()); }));
    EXPECT_EQ(test::await(connected.events({seeded->identifier()}, weekStart, weekEnd)).size(),
              test::await(store.events({seeded->identifier()}, weekStart, weekEnd)).size());
}
