/*
 * Feeds literal JSON bodies to the decode functions for event lists, calendar lists and error
 * replies, then checks the typed result or the DecodingError. The cases pin one contract: an
 * absent or null optional field becomes an empty optional and unlisted keys are skipped, but a
 * single value of the wrong type rejects the whole reply rather than just its item. Items are
 * decoded only through their reply type, so each case is a complete body.
 */
#include "Calendar/GoogleCalendarWire.h"
#include "Models/DecodingError.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Wraps one event object in the list envelope, so a case spells out only the event under test. The
// text is pasted in unchecked, which lets malformed items through on purpose.
QByteArray eventsReply(const char *item)
{
    return QByteArray(R"({"kind":"calendar#events","items":[)") + item + "]}";
}

} // namespace

TEST(GoogleCalendarWire, EventReplyReadsEveryListedField)
{
    // The keys etag, creator, timeZone and email have no counterpart in the checks below. They are
    // here to show that extra keys, even with a number or an object as value, don't fail the
    // decode.
    const auto reply = GoogleEventsListResponse::decode(eventsReply(R"({
        "id": "e1", "status": "confirmed", "summary": "Sync", "description": "notes", "location": "Room 1",
        "hangoutLink": "https://meet.google.com/abc-defg-hij", "etag": 7, "creator": {"self": true},
        "start": {"dateTime": "2025-03-04T09:15:00Z", "timeZone": "Europe/Berlin"},
        "end": {"date": "2025-03-05"},
        "attendees": [{"self": true, "responseStatus": "accepted", "email": "me@example.com"}, {"responseStatus": null}],
        "conferenceData": {"entryPoints": [{"entryPointType": "video", "uri": "https://meet.google.com/x"}]}
    })"));
    // Has to be an ASSERT: first() on an empty list is invalid, so the test must stop here if the
    // size is wrong.
    ASSERT_EQ(reply.items.size(), 1);
    const GoogleEventItem &e = reply.items.first();
    EXPECT_EQ(e.id, QStringLiteral("e1"));
    EXPECT_EQ(e.status, QStringLiteral("confirmed"));
    EXPECT_EQ(e.summary, QStringLiteral("Sync"));
    EXPECT_EQ(e.description, QStringLiteral("notes"));
    EXPECT_EQ(e.location, QStringLiteral("Room 1"));
    EXPECT_EQ(e.hangoutLink, QStringLiteral("https://meet.google.com/abc-defg-hij"));
    // The two members are dateTime and date, in that order. Each stays raw text at this stage;
    // turning it into a point in time is the mapping's job.
    EXPECT_EQ(e.start, (GoogleEventDateTime{QStringLiteral("2025-03-04T09:15:00Z"), std::nullopt}));
    EXPECT_EQ(e.end, (GoogleEventDateTime{std::nullopt, QStringLiteral("2025-03-05")}));
    ASSERT_EQ(e.attendees.size(), 2);
    EXPECT_EQ(e.attendees[0], (GoogleEventAttendee{true, QStringLiteral("accepted")}));
    // The second attendee has no self key and a null responseStatus, and both end up as nullopt.
    // Absent and null can't be told apart after decoding.
    EXPECT_EQ(e.attendees[1], (GoogleEventAttendee{std::nullopt, std::nullopt}));
    ASSERT_TRUE(e.conferenceData.has_value());
    EXPECT_EQ(e.conferenceData->entryPoints,
              (QList<GoogleConferenceEntryPoint>{{QStringLiteral("video"), QStringLiteral("https://meet.google.com/x")}}));
    EXPECT_FALSE(reply.nextPageToken.has_value());

    // A null items list counts as an empty page, and the page token beside it must still come
    // through.
    const auto empty = GoogleEventsListResponse::decode(R"({"nextPageToken":"p2","items":null})");
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.nextPageToken, QStringLiteral("p2"));
    EXPECT_EQ(GoogleEventsListResponse::decode(eventsReply(R"({"id":"e","summary":null,"start":null})")).items.size(), 1);
}

TEST(GoogleCalendarWire, AValueOfTheWrongTypeFailsTheWholeReply)
{
    // Each entry breaks one field and keeps the rest valid, so a failure points at that field. The
    // first three show that id is mandatory: missing, null and numeric all throw, whereas a null
    // summary or start is accepted above. Nothing is coerced, so the string "true" is no boolean
    // and 0 is no status text.
    const char *const events[] = {
        R"({"summary":"no id"})",
        R"({"id":null})",
        R"({"id":42})",
        R"({"id":"e","status":1})",
        R"({"id":"e","summary":12})",
        R"({"id":"e","description":true})",
        R"({"id":"e","location":["Room"]})",
        R"({"id":"e","hangoutLink":{}})",
        R"({"id":"e","start":"2025-03-04T09:15:00Z"})",
        R"({"id":"e","start":{"dateTime":1741079700}})",
        R"({"id":"e","end":{"date":20250304}})",
        R"({"id":"e","attendees":{"self":true}})",
        R"({"id":"e","attendees":["me"]})",
        R"({"id":"e","attendees":[{"self":"true","responseStatus":"declined"}]})",
        R"({"id":"e","attendees":[{"self":true,"responseStatus":0}]})",
        R"({"id":"e","conferenceData":[]})",
        R"({"id":"e","conferenceData":{"entryPoints":{}}})",
        R"({"id":"e","conferenceData":{"entryPoints":[{"entryPointType":"video","uri":5}]}})",
        R"({"id":"e","conferenceData":{"entryPoints":[{"entryPointType":2}]}})",
    };
    // Streaming the JSON after the macro names the failing case, which the loop would otherwise
    // hide.
    for (const char *event : events)
        EXPECT_THROW(GoogleEventsListResponse::decode(eventsReply(event)), DecodingError) << event;

    // The bodies go from no JSON at all, through JSON whose top level is not an object, to objects
    // with a bad items or nextPageToken. Both list types are held to the same outcome for each
    // body.
    const char *const replies[] = {
        "", "not json", "[]", R"("items")", R"({"items":{}})", R"({"items":[1]})", R"({"nextPageToken":3})",
    };
    for (const char *reply : replies) {
        EXPECT_THROW(GoogleEventsListResponse::decode(reply), DecodingError) << reply;
        EXPECT_THROW(GoogleCalendarListResponse::decode(reply), DecodingError) << reply;
    }
}

TEST(GoogleCalendarWire, CalendarListItemsAreTyped)
{
    const auto reply = GoogleCalendarListResponse::decode(R"({"items":[
        {"id":"team@group.calendar.google.com","summary":"Team","summaryOverride":"Mine",
         "backgroundColor":"#9fe1e7","primary":true,"accessRole":"owner"},
        {"id":"b","primary":null}]})");
    ASSERT_EQ(reply.items.size(), 2);
    EXPECT_EQ(reply.items[0].id, QStringLiteral("team@group.calendar.google.com"));
    EXPECT_EQ(reply.items[0].summary, QStringLiteral("Team"));
    EXPECT_EQ(reply.items[0].summaryOverride, QStringLiteral("Mine"));
    EXPECT_EQ(reply.items[0].backgroundColor, QStringLiteral("#9fe1e7"));
    // Compares the optional itself with true, so an empty one fails too. The null in the second
    // item must stay empty rather than turn into false.
    EXPECT_EQ(reply.items[0].primary, true);
    EXPECT_FALSE(reply.items[1].primary.has_value());

    const char *const items[] = {
        R"({"summary":"no id"})", R"({"id":7})", R"({"id":"a","summary":1})", R"({"id":"a","summaryOverride":false})",
        R"({"id":"a","backgroundColor":255})", R"({"id":"a","primary":"true"})", R"({"id":"a","primary":1})",
    };
    for (const char *item : items)
        EXPECT_THROW(GoogleCalendarListResponse::decode(QByteArray(R"({"items":[)") + item + "]}"), DecodingError)
            << item;
}

TEST(GoogleCalendarWire, ErrorEnvelope)
{
    const auto full = GoogleAPIErrorEnvelope::decode(R"({"error":{"code":403,"message":"Forbidden","errors":[]}})");
    ASSERT_TRUE(full.error.has_value());
    EXPECT_EQ(full.error->code, 403);
    EXPECT_EQ(full.error->message, QStringLiteral("Forbidden"));
    EXPECT_FALSE(GoogleAPIErrorEnvelope::decode("{}").error.has_value());
    // An empty error object is still an error: the outer optional is set while its message is not.
    // A body without the key leaves the outer optional empty.
    EXPECT_FALSE(GoogleAPIErrorEnvelope::decode(R"({"error":{}})").error->message.has_value());

    // The code must be a whole JSON number, so both "403" and 403.5 throw. The last entry stands
    // for an error body that is not JSON, which must also surface as a DecodingError.
    const char *const bad[] = {
        R"({"error":"Forbidden"})", R"({"error":{"code":"403"}})", R"({"error":{"code":403.5}})",
        R"({"error":{"message":404}})", "<html>",
    };
    for (const char *body : bad)
        EXPECT_THROW(GoogleAPIErrorEnvelope::decode(body), DecodingError) << body;
}
