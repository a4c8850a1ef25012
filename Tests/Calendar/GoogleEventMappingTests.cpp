/*
 * Runs JSON events through GoogleEventMapping::mapEvent and checks which ones become a Meeting and
 * with what times, link, title and identifier. The helpers build a fixed calendar and decode the
 * event, so most cases vary only the JSON, the skipAllDay flag or the zone. An empty result means
 * the event was left out. The identifier is built from the calendar, the event id and the start in
 * seconds, so the checks on start times also bear on identity.
 */
#include "Calendar/GoogleEventMapping.h"
#include "Models/DeterministicUUID.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// One hour ahead of UTC in winter and two in summer, so a local midnight falls on the previous UTC
// day. A mix-up of local and UTC dates therefore shows in the expected values.
const QTimeZone berlin("Europe/Berlin");

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// The account goes into id, accountID and accountName but not into providerCalendarID. Two
// accounts thus yield different descriptors for the same provider calendar, which the identifier
// test relies on.
CalendarDescriptor calendar(const QString &accountID = QStringLiteral("me@example.com"))
{
    CalendarDescriptor c;
    c.id = QStringLiteral("google:%1:team@group.calendar.google.com").arg(accountID);
    c.provider = CalendarProviderKind::google;
    c.providerCalendarID = QStringLiteral("team@group.calendar.google.com");
    c.title = QStringLiteral("Team");
    c.accountID = accountID;
    c.accountName = accountID;
    return c;
}

// Qt's fromJson reports a syntax error as a null document, whose object() is empty. A typo in a
// case's JSON therefore shows up as an event without fields, not as a parse error.
GoogleEventItem event(const char *json)
{
    return GoogleEventItem::fromJson(QJsonDocument::fromJson(json).object());
}

// Default route through the mapping: main calendar, reminder rule 300, all-day events kept, Berlin
// time. Callers that need another calendar or reminder rule call mapEvent directly.
std::optional<Meeting> map(const char *json, bool skipAllDay = false, const QTimeZone &zone = berlin)
{
    return GoogleEventMapping::mapEvent(event(json), calendar(), ReminderRule::beforeStart(300), skipAllDay, zone);
}

} // namespace

TEST(GoogleEventMapping, LeavesOutCancelledAndDeclinedEvents)
{
    struct Case { const char *json; bool kept; };
    // Only the exact lower-case words drop an event: "Cancelled" and "Declined" are kept. A
    // declined answer counts only on the attendee whose self is true; with self false or absent it
    // is somebody else's answer. A missing status or attendee list keeps the event.
    const Case cases[] = {
        {R"({"id":"a","status":"cancelled","start":{"dateTime":"2025-03-04T09:15:00Z"}})", false},
        {R"({"id":"a","status":"Cancelled","start":{"dateTime":"2025-03-04T09:15:00Z"}})", true},
        {R"({"id":"a","status":"tentative","start":{"dateTime":"2025-03-04T09:15:00Z"}})", true},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},
             "attendees":[{"responseStatus":"accepted"},{"self":true,"responseStatus":"declined"}]})", false},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},
             "attendees":[{"self":false,"responseStatus":"declined"},{"responseStatus":"declined"},
                          {"self":true,"responseStatus":"accepted"}]})", true},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},
             "attendees":[{"self":true,"responseStatus":"tentative"}]})", true},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},
             "attendees":[{"self":true,"responseStatus":"Declined"}]})", true},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},"attendees":[]})", true},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"}})", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(map(c.json).has_value(), c.kept) << c.json;
}

TEST(GoogleEventMapping, ReadsTimedAndAllDayStartsAndEnds)
{
    struct Case {
        const char *json;
        std::optional<QDateTime> start; // nullopt: the event is dropped
        std::optional<QDateTime> end;
        bool skipAllDay = false;
    };
    // Expected times are in UTC: 10:15+01:00 becomes 09:15. For the all-day event of 2025-03-30,
    // midnight in Berlin is still +01:00, giving 23:00 on the 29th, while the next midnight is
    // +02:00, giving 22:00 on the 30th. That day lasts 23 hours, so adding 24 hours to the start
    // would miss the end. An unreadable end only leaves endTime empty; an unreadable start drops
    // the event.
    const Case cases[] = {
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00.250Z"},"end":{"dateTime":"2025-03-04T10:00:00Z"}})",
         utc(2025, 3, 4, 9, 15, 0, 250), utc(2025, 3, 4, 10, 0)},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T10:15:00+01:00"},"end":{"dateTime":"2025-03-04T11:00:00.5+01:00"}})",
         utc(2025, 3, 4, 9, 15), utc(2025, 3, 4, 10, 0, 0, 500)},
        // The timed form never reads end.date, nor an end it cannot parse.
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"}})", utc(2025, 3, 4, 9, 15), std::nullopt},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},"end":{"date":"2025-03-05"}})",
         utc(2025, 3, 4, 9, 15), std::nullopt},
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"},"end":{"dateTime":"2025-03-04T10:00:00"}})",
         utc(2025, 3, 4, 9, 15), std::nullopt},
        // A timed start is no all-day event: skipAllDay keeps it.
        {R"({"id":"a","start":{"dateTime":"2025-03-04T09:15:00Z"}})", utc(2025, 3, 4, 9, 15), std::nullopt, true},
        // All-day: local midnights of the user's zone, across the spring change.
        {R"({"id":"a","start":{"date":"2025-03-30"},"end":{"date":"2025-03-31"}})",
         utc(2025, 3, 29, 23, 0), utc(2025, 3, 30, 22, 0)},
        {R"({"id":"a","start":{"date":"2025-03-30"},"end":{"date":"2025-03-31"}})", std::nullopt, std::nullopt, true},
        {R"({"id":"a","start":{"date":"2025-03-30"}})", utc(2025, 3, 29, 23, 0), std::nullopt},
        {R"({"id":"a","start":{"date":"2025-03-30"},"end":{"date":"31.03.2025"}})", utc(2025, 3, 29, 23, 0),
         std::nullopt},
        {R"({"id":"a","start":{"date":"2025-03-30"},"end":{"dateTime":"2025-03-31T00:00:00Z"}})",
         utc(2025, 3, 29, 23, 0), std::nullopt},
        // A start without an offset or otherwise unreadable falls back to the date form.
        {R"({"id":"a","start":{"dateTime":"2025-03-30T09:00:00","date":"2025-03-30"}})", utc(2025, 3, 29, 23, 0),
         std::nullopt},
        {R"({"id":"a","start":{"dateTime":"soon","date":"2025-03-30"}})", utc(2025, 3, 29, 23, 0), std::nullopt},
        {R"({"id":"a","start":{"dateTime":"2025-03-30T09:00:00"}})", std::nullopt, std::nullopt},
        {R"({"id":"a","start":{"date":"2025-3-30"}})", std::nullopt, std::nullopt},
        {R"({"id":"a","start":{"date":"2025-02-29"}})", std::nullopt, std::nullopt},
        {R"({"id":"a","start":{}})", std::nullopt, std::nullopt},
        {R"({"id":"a","end":{"dateTime":"2025-03-04T09:15:00Z"}})", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto meeting = map(c.json, c.skipAllDay);
        // Checks kept against dropped first, because the lines below dereference both optionals. A
        // mismatch ends the whole test, so later cases don't run.
        ASSERT_EQ(meeting.has_value(), c.start.has_value()) << c.json;
        if (!meeting)
            continue;
        // QDateTime equality compares the instant, not the zone it is expressed in, so a start
        // held in local time still matches the UTC value.
        EXPECT_EQ(meeting->startTime, *c.start) << c.json;
        // Compares optional with optional, so an end that appears where none is expected fails as
        // well.
        EXPECT_EQ(meeting->endTime, c.end) << c.json;
    }
}

TEST(GoogleEventMapping, AllDayEventsBeginAtTheFirstMomentOfTheLocalDay)
{
    // Chile moves its clocks at midnight: 2024-09-08 begins at 01:00 (-03).
    const QTimeZone santiago("America/Santiago");
    // There is no 00:00 on this day, so the first valid moment counts: 01:00 at -03 is 04:00 UTC.
    // The day before starts at 00:00 at -04, also 04:00 UTC, and the day after at 00:00 at -03,
    // which is 03:00 UTC.
    EXPECT_EQ(GoogleEventMapping::parseDateOnly(u"2024-09-08", santiago), utc(2024, 9, 8, 4, 0));
    EXPECT_EQ(GoogleEventMapping::parseDateOnly(u"2024-09-07", santiago), utc(2024, 9, 7, 4, 0));
    EXPECT_EQ(GoogleEventMapping::parseDateOnly(u"2024-09-09", santiago), utc(2024, 9, 9, 3, 0));
    // The autumn change in Berlin: the 26th starts at +02:00 and the 27th at +01:00, so the two
    // midnights lie 25 hours apart.
    EXPECT_EQ(GoogleEventMapping::parseDateOnly(u"2025-10-26", berlin), utc(2025, 10, 25, 22, 0));
    EXPECT_EQ(GoogleEventMapping::parseDateOnly(u"2025-10-27", berlin), utc(2025, 10, 26, 23, 0));
    // The form is strictly four, two and two digits joined by hyphens. Too short, too long, wrong
    // separators, a letter and month 13 all give an empty result instead of a guess.
    for (const char16_t *text : {u"", u"2025-10-2", u"2025-10-270", u"2025/10/27", u"x025-10-27", u"2025-13-01"})
        EXPECT_FALSE(GoogleEventMapping::parseDateOnly(text, berlin).has_value());

    // The identifier carries that midnight, so it follows the user's zone.
    const char *json = R"({"id":"holiday","start":{"date":"2025-03-30"}})";
    // 1743289200 is 2025-03-29 23:00 UTC, the Berlin midnight. In UTC the same date starts 3600
    // seconds later, so the next check expects a different id.
    EXPECT_EQ(map(json, false, berlin)->externalID,
              QStringLiteral("google:team@group.calendar.google.com:holiday:1743289200"));
    EXPECT_NE(map(json, false, berlin)->id, map(json, false, QTimeZone::utc())->id);
}

TEST(GoogleEventMapping, OffersConferenceLinkBeforeUrlLocationAndNotes)
{
    struct Case { const char *json; std::optional<QString> link; };
    // Besides the order of the sources, two finer rules show here. The first video entry decides:
    // when it lacks a uri, the second one with zoom.us/j/3 is not tried. When text is searched, a
    // known meeting service beats an earlier plain link, so acme.zoom.us wins over example.com and
    // over the location "Room 4". Without any link, the trimmed location text is used.
    const Case cases[] = {
        {R"({"hangoutLink":"https://meet.google.com/aaa-bbbb-ccc",
             "conferenceData":{"entryPoints":[{"entryPointType":"video","uri":"https://zoom.us/j/1"}]},
             "description":"https://zoom.us/j/2"})",
         QStringLiteral("https://meet.google.com/aaa-bbbb-ccc")},
        {R"({"conferenceData":{"entryPoints":[{"entryPointType":"phone","uri":"tel:+1-555-0100"},
                                                {"entryPointType":"video","uri":"https://zoom.us/j/1"},
                                                {"entryPointType":"video","uri":"https://zoom.us/j/9"}]},
             "location":"https://teams.microsoft.com/l/x"})",
         QStringLiteral("https://zoom.us/j/1")},
        // The explicit link wins even when it is no meeting service.
        {R"({"hangoutLink":"  https://intranet.example.com/room  ","description":"https://zoom.us/j/2"})",
         QStringLiteral("https://intranet.example.com/room")},
        // A video entry without uri, or an entry type of another case, gives no explicit link.
        {R"({"conferenceData":{"entryPoints":[{"entryPointType":"video"},{"entryPointType":"video","uri":"https://zoom.us/j/3"}]},
             "location":"Room 4","description":"Agenda https://example.com/doc then https://acme.zoom.us/j/7"})",
         QStringLiteral("https://acme.zoom.us/j/7")},
        {R"({"conferenceData":{"entryPoints":[{"entryPointType":"Video","uri":"https://zoom.us/j/3"}]},
             "location":" Room 4 "})",
         QStringLiteral("Room 4")},
        {R"({"conferenceData":{},"description":"see https://example.com/doc"})",
         QStringLiteral("https://example.com/doc")},
        {R"({"summary":"Focus"})", std::nullopt},
    };
    for (const auto &c : cases) {
        // The cases list only link-related fields. An id and a readable start are added here,
        // since an event without such a start would be dropped before its link could be checked.
        QJsonObject object = QJsonDocument::fromJson(c.json).object();
        object.insert(QStringLiteral("id"), QStringLiteral("a"));
        object.insert(QStringLiteral("start"), QJsonObject{{QStringLiteral("dateTime"), QStringLiteral("2025-03-04T09:15:00Z")}});
        const auto meeting = GoogleEventMapping::mapEvent(GoogleEventItem::fromJson(object), calendar(),
                                                          ReminderRule::atStart(), false, berlin);
        ASSERT_TRUE(meeting.has_value()) << c.json;
        EXPECT_EQ(meeting->locationOrLink, c.link) << c.json;
        // Holds even for the cases with a description: that text is searched for links but never
        // copied into the notes.
        EXPECT_FALSE(meeting->notes.has_value()) << c.json;
    }
}

TEST(GoogleEventMapping, BuildsTheMeetingWithAStableIdentifier)
{
    const char *json = R"({"id":"evt1","summary":"  Planning\n","location":"Room 4",
                           "start":{"dateTime":"2025-03-04T09:15:00.999Z"}})";
    const auto meeting = map(json);
    ASSERT_TRUE(meeting.has_value());
    // 1741079700 is 09:15:00 UTC on 2025-03-04; the .999 is cut off rather than rounded up to
    // 1741079701.
    const QString external = QStringLiteral("google:team@group.calendar.google.com:evt1:1741079700");
    EXPECT_EQ(meeting->externalID, external);
    // The id is derived from the external identifier alone, so whatever alters that string also
    // alters the id.
    EXPECT_EQ(meeting->id, DeterministicUUID::from(external));
    EXPECT_EQ(meeting->title, QStringLiteral("Planning"));
    EXPECT_EQ(meeting->reminderRule, ReminderRule::beforeStart(300));
    EXPECT_EQ(meeting->source, MeetingSource::calendar(QStringLiteral("Team")));
    EXPECT_EQ(meeting->locationOrLink, QStringLiteral("Room 4"));
    EXPECT_FALSE(meeting->notes.has_value());

    // Same event again, or through another account's copy of the calendar: same id.
    EXPECT_EQ(map(json)->id, meeting->id);
    // The descriptor differs in its id and account fields, yet the identifier uses only
    // providerCalendarID. An event seen through two accounts therefore maps to one meeting id.
    const auto viaOtherAccount = GoogleEventMapping::mapEvent(event(json), calendar(QStringLiteral("other@example.com")),
                                                              ReminderRule::beforeStart(300), false, berlin);
    EXPECT_EQ(viaOtherAccount->id, meeting->id);
    // Same id, another start: another meeting.
    EXPECT_NE(map(R"({"id":"evt1","start":{"dateTime":"2025-03-05T09:15:00Z"}})")->id, meeting->id);
    // Seconds are cut toward zero, before 1970 too.
    EXPECT_EQ(map(R"({"id":"old","start":{"dateTime":"1969-12-31T23:59:58.500Z"}})")->externalID,
              QStringLiteral("google:team@group.calendar.google.com:old:-1"));

    // A missing summary and one that is blank after trimming get the same fallback title. The \n
    // and \t are JSON escapes inside a raw string, so the JSON parser turns them into real
    // whitespace.
    for (const char *untitled : {R"({"id":"u","start":{"dateTime":"2025-03-04T09:15:00Z"}})",
                                 R"({"id":"u","summary":" \n\t ","start":{"dateTime":"2025-03-04T09:15:00Z"}})"})
        EXPECT_EQ(map(untitled)->title, QStringLiteral("Untitled Meeting")) << untitled;
}
