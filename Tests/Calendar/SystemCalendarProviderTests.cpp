/*
 * Checks how system calendar events become meetings, on three levels. Some tests call the static
 * mapping helpers directly, others run a SystemCalendarProvider over a FakeSystemCalendar whose
 * fields they change between calls, and the last one reads a seeded calendar from the real store.
 * On the provider path, the selected identifiers decide which calendars are queried, and the
 * events that come back are filtered and mapped with the reminder rule. Times are built in UTC, so
 * the expected values do not hang on the machine's zone.
 */
#include "EdsTestCalendar.h"
#include "FakeSystemCalendar.h"

#include "Calendar/SystemCalendarProvider.h"
#include "Models/DeterministicUUID.h"
#include "Platform/EdsSystemCalendar.h"

#include "AsyncTest.h"

#include <QTimeZone>

using namespace velmo;

// googletest finds this by argument-dependent lookup, which for QString searches the global
// namespace. Inside the unnamed namespace below it would not be found, and failures would print
// the text in a less readable form.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The day is a day of January 2026, so utc(6, 9) is 09:00 on 6 January.
QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute), QTimeZone::utc());
}

// The seven days from 5 to 12 January hold the events that the tests fetch through a provider.
const QDateTime windowStart = utc(5, 0);
const QDateTime windowEnd = utc(12, 0);
const ReminderRule rule = ReminderRule::beforeStart(300);

// Gives a half-hour event with the title Planning and neither link, location nor attendees, so a
// test sets just the field it is about. The fallback test relies on that title.
SystemCalendarEvent event(const QString &uid, const QDateTime &start, const QString &calendar = "work")
{
    SystemCalendarEvent e;
    e.calendarIdentifier = calendar;
    e.uid = uid;
    e.summary = "Planning";
    e.start = start;
    e.end = start.addSecs(1800);
    return e;
}

SystemCalendarAttendee attendee(const QString &email, SystemParticipationStatus status)
{
    return {email, status};
}

// The store is shared with the provider, so a test that keeps the pointer can change sources,
// events or availability after the provider is built. Neither provider nor test needs telling: the
// next call sees the change.
std::shared_ptr<FakeSystemCalendar> fakeStore()
{
    auto store = std::make_shared<FakeSystemCalendar>();
    store->sources = {
        {"work", "Work", QString("Online Accounts"), QString("#62a0ea"), false},
        {"home", "Home", std::nullopt, std::nullopt, true},
    };
    return store;
}

} // namespace

TEST(SystemCalendarAccess, TextsAndAccess)
{
    EXPECT_EQ(displayText(SystemCalendarAccess::notDetermined), "Not requested");
    EXPECT_EQ(displayText(SystemCalendarAccess::authorized), "Authorized");
    EXPECT_EQ(displayText(SystemCalendarAccess::denied), "Denied (enable in Settings)");
    EXPECT_EQ(displayText(SystemCalendarAccess::restricted), "Restricted");
    // Only one of the four states counts as access, so restricted and not yet requested are
    // treated like a refusal.
    EXPECT_TRUE(isAuthorized(SystemCalendarAccess::authorized));
    EXPECT_FALSE(isAuthorized(SystemCalendarAccess::denied));
    EXPECT_FALSE(isAuthorized(SystemCalendarAccess::restricted));
    EXPECT_FALSE(isAuthorized(SystemCalendarAccess::notDetermined));
}

TEST(SystemCalendarProvider, AccessFollowsWhetherTheStoreAnswers)
{
    auto store = fakeStore();
    store->storedEvents = {event("a", utc(6, 9))};
    SystemCalendarProvider provider(store);
    EXPECT_EQ(provider.kind(), CalendarProviderKind::systemCalendar);
    EXPECT_EQ(provider.authorizationState(), SystemCalendarAccess::authorized);
    EXPECT_TRUE(test::await(provider.requestAccess()));

    // Read at every call: the store going away counts at once.
    store->available = false;
    EXPECT_EQ(provider.authorizationState(), SystemCalendarAccess::restricted);
    EXPECT_FALSE(test::await(provider.requestAccess()));
    // An absent store gives empty lists and no exception, unlike a store that fails while it is
    // being read.
    EXPECT_TRUE(test::await(provider.fetchCalendars()).isEmpty());
    EXPECT_TRUE(test::await(provider.fetchMeetings(windowStart, windowEnd, {"eventkit:work"}, rule, false)).isEmpty());
    // The calendar is selected and holds an event, so a count of zero shows that the missing store
    // was not even asked.
    EXPECT_EQ(store->eventQueries, 0);
}

TEST(SystemCalendarProvider, ListsDescriptorsDefaultFirstThenByTitle)
{
    auto store = fakeStore();
    // Listed out of order on purpose. Zulu comes first as the default calendar although its title
    // sorts last, and the two spellings of alpha stay together ahead of beta.
    store->sources = {
        {"b", "beta", std::nullopt, std::nullopt, false},
        {"z", "Zulu", QString("Nextcloud"), QString("#fff"), true},
        {"a", "Alpha", std::nullopt, QString("not a colour"), false},
        {"a2", "alpha", std::nullopt, QString("#62a0ea"), false},
    };
    SystemCalendarProvider provider(store);
    const auto calendars = test::await(provider.fetchCalendars());
    QStringList ids;
    for (const auto &c : calendars)
        ids.append(c.id);
    EXPECT_EQ(ids, (QStringList{"eventkit:z", "eventkit:a", "eventkit:a2", "eventkit:b"}));

    // The identifier gains the eventkit prefix while the store's own one is kept beside it, and
    // the short colour #fff is widened to #FFFFFF.
    const CalendarDescriptor zulu{"eventkit:z", CalendarProviderKind::systemCalendar, "z", "Zulu", QString("Nextcloud"),
                                  std::nullopt, QString("#FFFFFF"), true};
    EXPECT_EQ(calendars[0], zulu);
    // A colour that cannot be read costs the calendar only its colour: it is still listed.
    EXPECT_FALSE(calendars[1].colorHex.has_value());
    EXPECT_FALSE(calendars[1].accountName.has_value());
    EXPECT_EQ(calendars[2].colorHex, "#62A0EA");

    // Without a default calendar the order is by title alone.
    store->sources[1].isDefault = false;
    const auto plain = test::await(provider.fetchCalendars());
    // By raw character codes a capital Z sorts before a small a, so Zulu in last place shows that
    // titles are not compared that way.
    EXPECT_EQ(plain.last().id, "eventkit:z");
}

TEST(SystemCalendarProvider, ColourTexts)
{
    // Pairs of input and expected output. Short hex is doubled, names are resolved, surrounding
    // spaces are dropped and the result is in capitals. The decimals 98, 160, 234 become 62, A0,
    // EA, and an alpha value is ignored. A component of 256 is out of range and gives no colour
    // instead of being clamped.
    const QList<std::pair<std::optional<QString>, std::optional<QString>>> cases{
        {QString("#62a0ea"), QString("#62A0EA")}, {QString("#FFF"), QString("#FFFFFF")},
        {QString("black"), QString("#000000")},   {QString(" #0a0B0c "), QString("#0A0B0C")},
        {QString("rgb(98, 160, 234)"), QString("#62A0EA")}, {QString("rgba(1,2,3,0.5)"), QString("#010203")},
        {QString("rgb(256,0,0)"), std::nullopt},  {QString("not a colour"), std::nullopt},
        {QString(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(SystemCalendarProvider::hexString(input), expected) << input.value_or("(none)").toStdString();
}

TEST(SystemCalendarProvider, ReadsOnlyTheSelectedCalendars)
{
    auto store = fakeStore();
    store->storedEvents = {event("w", utc(6, 9), "work"), event("h", utc(6, 10), "home")};
    SystemCalendarProvider provider(store);

    const auto meetings = test::await(provider.fetchMeetings(windowStart, windowEnd, {"eventkit:work"}, rule, false));
    ASSERT_EQ(meetings.size(), 1);
    // The source carries the calendar's title, Work, and not its identifier, work.
    EXPECT_EQ(meetings[0].source, MeetingSource::calendar("Work"));

    // Nothing selected, or only identifiers of the Google form: no query at all.
    EXPECT_TRUE(test::await(provider.fetchMeetings(windowStart, windowEnd, {}, rule, false)).isEmpty());
    // Both the foreign prefix and the bare identifier are passed over, even though a calendar
    // named work exists.
    EXPECT_TRUE(
        test::await(provider.fetchMeetings(windowStart, windowEnd, {"google:work", "work"}, rule, false)).isEmpty());
    // The one query is that of the first fetch, so the two empty selections added none.
    EXPECT_EQ(store->eventQueries, 1);

    store->failWith = SystemCalendarError("Could not read the calendar \u201CWork\u201D: gone");
    // A read error reaches the caller, who could otherwise mistake it for a calendar without
    // meetings.
    EXPECT_THROW(test::await(provider.fetchMeetings(windowStart, windowEnd, {"eventkit:work"}, rule, false)),
                 SystemCalendarError);
}

TEST(SystemCalendarProvider, MapsAnOccurrenceToAMeeting)
{
    // The start lies 900 ms past a whole second. The key below holds only the seconds, 1767690000,
    // while startTime keeps the full value.
    SystemCalendarEvent e = event("uid-1", QDateTime::fromMSecsSinceEpoch(1767690000900, QTimeZone::utc()));
    e.summary = "  Weekly sync \n";
    e.location = "Room 4";
    e.description = "Agenda";
    e.url = " https://example.com/call ";
    const auto meeting = SystemCalendarProvider::mapEvent(e, "Work", rule, false, {});
    ASSERT_TRUE(meeting);
    // The key joins the prefix, the calendar identifier, the event's uid and the start in seconds.
    // The meeting's id is derived from this text, so changing its form would change the id of
    // every meeting.
    const QString externalID = "eventkit:work:uid-1:1767690000";
    EXPECT_EQ(meeting->externalID, externalID);
    EXPECT_EQ(meeting->id, DeterministicUUID::from(externalID));
    EXPECT_EQ(meeting->title, "Weekly sync");
    EXPECT_EQ(meeting->startTime, e.start);
    EXPECT_EQ(meeting->endTime, e.end);
    // The event's own link wins over its location.
    EXPECT_EQ(meeting->locationOrLink, "https://example.com/call");
    // The description was set to Agenda, yet it is not passed on as notes.
    EXPECT_FALSE(meeting->notes.has_value());
    EXPECT_EQ(meeting->reminderRule, rule);
    EXPECT_EQ(meeting->source, MeetingSource::calendar("Work"));

    // Occurrences of one repeating event differ by their start; the same one read again does not.
    const auto next = SystemCalendarProvider::mapEvent(event("uid-1", e.start.addDays(1)), "Work", rule, false, {});
    // One day later the key ends in 1767776400 instead of 1767690000, so the derived id differs
    // although the uid is the same.
    EXPECT_NE(next->id, meeting->id);
    EXPECT_EQ(SystemCalendarProvider::mapEvent(e, "Work", rule, false, {})->id, meeting->id);

    SystemCalendarEvent room = event("uid-2", utc(6, 9));
    room.location = "  Room 4 ";
    // Without a link the trimmed location is used, and a missing end stays missing: no default
    // length is made up.
    room.end.reset();
    const auto inRoom = SystemCalendarProvider::mapEvent(room, "Work", rule, false, {});
    EXPECT_EQ(inRoom->locationOrLink, "Room 4");
    EXPECT_FALSE(inRoom->endTime.has_value());

    // The description only feeds the link search.
    room.description = "Dial in: https://zoom.us/j/123456 (passcode in chat)";
    const auto withCall = SystemCalendarProvider::mapEvent(room, "Work", rule, false, {});
    // A call link found in the description beats the room, and it ends before the space, so the
    // passcode remark is not taken along.
    EXPECT_EQ(withCall->locationOrLink, "https://zoom.us/j/123456");
    EXPECT_FALSE(withCall->notes.has_value());
}

TEST(SystemCalendarProvider, EventKeyFallsBackToTitleThenAWord)
{
    SystemCalendarEvent noUid = event("", utc(6, 9));
    // With no uid the title takes its place in the key, so renaming such an event would give it a
    // new identity.
    noUid.uid.reset();
    EXPECT_EQ(SystemCalendarProvider::mapEvent(noUid, "Work", rule, false, {})->externalID,
              "eventkit:work:Planning:" + QString::number(utc(6, 9).toSecsSinceEpoch()));

    noUid.summary.reset();
    const auto bare = SystemCalendarProvider::mapEvent(noUid, "Work", rule, false, {});
    // With neither uid nor title the word event fills the key. The placeholder title is for
    // display only and does not enter the key.
    EXPECT_EQ(bare->externalID, "eventkit:work:event:" + QString::number(utc(6, 9).toSecsSinceEpoch()));
    EXPECT_EQ(bare->title, "Untitled Meeting");

    SystemCalendarEvent blank = event("uid-3", utc(6, 9));
    // A title of spaces is trimmed to nothing and then treated like a missing one.
    blank.summary = "   ";
    EXPECT_EQ(SystemCalendarProvider::mapEvent(blank, "Work", rule, false, {})->title, "Untitled Meeting");
}

TEST(SystemCalendarProvider, LeavesOutCancelledDeclinedAndOnRequestAllDayEvents)
{
    // An accepted attendee always stands beside the declining one, so the outcome depends on who
    // declined and not on whether anybody did.
    const auto declinedBy = [](const QString &email) {
        SystemCalendarEvent e = event("d", utc(7, 9));
        e.attendees = {attendee("boss@example.org", SystemParticipationStatus::accepted),
                       attendee(email, SystemParticipationStatus::declined)};
        return e;
    };
    SystemCalendarEvent cancelled = event("c", utc(7, 9));
    cancelled.status = SystemEventStatus::cancelled;
    SystemCalendarEvent allDay = event("a", utc(7, 0));
    allDay.isAllDay = true;
    // Differs from the calendar's address in letter case only, and must still be recognised as the
    // same person.
    SystemCalendarEvent ownAddress = declinedBy("Me@Example.org");
    ownAddress.calendarEmail = "me@example.org";
    // The reverse case: the user accepted and somebody else declined, so the event stays.
    SystemCalendarEvent accepted = event("ok", utc(7, 9));
    accepted.attendees = {attendee("me@example.org", SystemParticipationStatus::accepted),
                          attendee("other@example.org", SystemParticipationStatus::declined)};

    struct Case {
        const char *name;
        SystemCalendarEvent event;
        bool skipAllDay;
        QStringList userAddresses;
        bool kept;
    };
    // The columns are event, whether all-day events are skipped, the user's addresses and whether
    // a meeting results. With no address known, nobody's refusal can be taken for the user's, so
    // the last event is kept.
    const QList<Case> cases{
        {"cancelled", cancelled, false, {}, false},
        {"all-day, skipped", allDay, true, {}, false},
        {"all-day, kept", allDay, false, {}, true},
        {"declined by a mail identity", declinedBy("me@example.org"), false, {"me@example.org"}, false},
        {"declined by the calendar's own address", ownAddress, false, {}, false},
        {"declined by someone else", declinedBy("other@example.org"), false, {"me@example.org"}, true},
        {"only another attendee declined", accepted, false, {"me@example.org"}, true},
        {"nobody known as the user", declinedBy("me@example.org"), false, {}, true},
    };
    for (const auto &c : cases) {
        const auto meeting = SystemCalendarProvider::mapEvent(c.event, "Work", rule, c.skipAllDay, c.userAddresses);
        EXPECT_EQ(meeting.has_value(), c.kept) << c.name;
    }

    // Through the provider: the calendar's own address is asked first, the
    // desktop's identities only when it has none.
    auto store = fakeStore();
    SystemCalendarEvent knownCalendar = declinedBy("me@example.org");
    knownCalendar.calendarEmail = "work@example.org";
    store->storedEvents = {knownCalendar, declinedBy("me@example.org")};
    store->identities = {"me@example.org"};
    SystemCalendarProvider provider(store);
    const auto meetings = test::await(provider.fetchMeetings(windowStart, windowEnd, {"eventkit:work"}, rule, false));
    EXPECT_EQ(meetings.size(), 1);
}

// ---- Over the real store, in the private session ----

TEST(SystemCalendarProviderOverEds, ReadsASeededCalendar)
{
    VELMO_REQUIRE_TEST_SESSION();
    test::EdsTestCalendar seeded("Velmo Provider Test");
    ASSERT_TRUE(seeded.isReady());
    // This address makes the refusal in the Budget event below count as the user's own.
    seeded.addMailIdentity("me@example.org");
    seeded.add("BEGIN:VEVENT\r\nUID:p-single\r\nSUMMARY:Review\r\nDTSTART:20260106T090000Z\r\nDTEND:20260106T100000Z\r\n"
               "URL:https://meet.google.com/abc-defg-hij\r\nEND:VEVENT\r\n");
    // The rule repeats the event daily three times, giving occurrences at 08:30 on 5, 6 and 7
    // January.
    seeded.add("BEGIN:VEVENT\r\nUID:p-daily\r\nSUMMARY:Standup\r\nDTSTART:20260105T083000Z\r\nDTEND:20260105T084500Z\r\n"
               "RRULE:FREQ=DAILY;COUNT=3\r\nEND:VEVENT\r\n");
    seeded.add("BEGIN:VEVENT\r\nUID:p-cancelled\r\nSUMMARY:Off\r\nDTSTART:20260107T150000Z\r\nDTEND:20260107T160000Z\r\n"
               "STATUS:CANCELLED\r\nEND:VEVENT\r\n");
    seeded.add("BEGIN:VEVENT\r\nUID:p-declined\r\nSUMMARY:Budget\r\nDTSTART:20260109T140000Z\r\nDTEND:20260109T150000Z\r\n"
               "ORGANIZER:mailto:boss@example.org\r\nATTENDEE;PARTSTAT=DECLINED:mailto:me@example.org\r\nEND:VEVENT\r\n");
    // Plain dates make this an all-day event. The end date is exclusive, so it covers 10 January
    // alone.
    seeded.add("BEGIN:VEVENT\r\nUID:p-holiday\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20260110\r\n"
               "DTEND;VALUE=DATE:20260111\r\nEND:VEVENT\r\n");

    SystemCalendarProvider provider;
    EXPECT_EQ(provider.authorizationState(), SystemCalendarAccess::authorized);
    const QString id = SystemCalendarProvider::descriptorID(seeded.identifier());
    // A newly created calendar may take a moment to show up in the provider, so the list is polled
    // until it does.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto calendars = test::await(provider.fetchCalendars());
        return std::any_of(calendars.begin(), calendars.end(), [&](const auto &c) { return c.id == id; });
    }));
    // The identity reaches the provider's own registry over the bus too.
    auto store = std::make_shared<EdsSystemCalendar>();
    ASSERT_TRUE(test::waitUntil([&] { return store->mailIdentityAddresses().contains("me@example.org"); }));

    auto meetings = test::await(provider.fetchMeetings(windowStart, windowEnd, {id}, rule, false));
    // The checks below go by position, so the order is settled here by start time.
    std::sort(meetings.begin(), meetings.end(), [](const auto &a, const auto &b) { return a.startTime < b.startTime; });
    QStringList titles;
    for (const auto &m : meetings)
        titles.append(m.title);
    // In order: Standup on the 5th, Standup at 08:30 and Review at 09:00 on the 6th, Standup on
    // the 7th and Holiday on the 10th. The cancelled Off and the declined Budget are missing.
    EXPECT_EQ(titles, (QStringList{"Standup", "Standup", "Review", "Standup", "Holiday"}));
    EXPECT_EQ(meetings[2].locationOrLink, "https://meet.google.com/abc-defg-hij");
    EXPECT_EQ(meetings[2].source, MeetingSource::calendar("Velmo Provider Test"));
    EXPECT_EQ(meetings[2].externalID,
              "eventkit:" + seeded.identifier() + ":p-single:" + QString::number(utc(6, 9).toSecsSinceEpoch()));

    const auto withoutAllDay = test::await(provider.fetchMeetings(windowStart, windowEnd, {id}, rule, true));
    // Skipping all-day events removes just Holiday from the five.
    EXPECT_EQ(withoutAllDay.size(), 4);
}
