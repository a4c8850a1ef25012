/*
 * Checks the calendar value types, the text and JSON forms of the provider kinds, and the
 * awaitable provider interface. The descriptor tests start from one fully populated sample, or
 * from short JSON texts, and go through toJson and fromJson, with DecodingError expected for input
 * that does not fit. Equality and hashing are tested together because the types are also used as
 * QSet elements. The last test awaits a small stub through a base-class reference, so it exercises
 * the coroutine signatures and not a real calendar.
 */
#include "Models/CalendarModels.h"
#include "Models/CalendarProvider.h"
#include "Models/DecodingError.h"

#include "AsyncTest.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Sets all three optional texts and makes isPrimary true, so a test can clear or flip one field
// and be sure that the value really changed.
CalendarDescriptor sampleDescriptor()
{
    CalendarDescriptor d;
    d.id = QStringLiteral("google:acct-1:team@group.calendar.google.com");
    d.provider = CalendarProviderKind::google;
    d.providerCalendarID = QStringLiteral("team@group.calendar.google.com");
    d.title = QStringLiteral("Team");
    d.accountName = QStringLiteral("ana@example.com");
    d.accountID = QStringLiteral("acct-1");
    d.colorHex = QStringLiteral("#1A2B3C");
    d.isPrimary = true;
    return d;
}

// QJsonDocument::fromJson does not throw on malformed text: it gives a null document, whose
// object() is empty. A typo in a JSON literal therefore ends as a missing-member DecodingError, so
// keep the literals passed here well-formed or a rejection test may pass for the wrong reason.
CalendarDescriptor decode(const char *json)
{
    return CalendarDescriptor::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(CalendarProviderKind, RawValuesNamesAndOrder)
{
    // The order is part of the check, as QList compares element by element. The extra parentheses
    // keep the macro from splitting the braced list at its comma.
    ASSERT_EQ(allCalendarProviderKinds(), (QList{CalendarProviderKind::systemCalendar, CalendarProviderKind::google}));
    EXPECT_EQ(rawValue(CalendarProviderKind::systemCalendar), QStringLiteral("eventKit"));
    EXPECT_EQ(rawValue(CalendarProviderKind::google), QStringLiteral("google"));
    EXPECT_EQ(displayName(CalendarProviderKind::systemCalendar), QStringLiteral("System Calendar"));
    EXPECT_EQ(displayName(CalendarProviderKind::google), QStringLiteral("Google Calendar"));
    for (const CalendarProviderKind kind : allCalendarProviderKinds()) {
        EXPECT_EQ(calendarProviderKindFromRawValue(rawValue(kind)), kind);
        EXPECT_EQ(calendarProviderKindFromJson(toJson(kind)), kind);
    }
    // Matching is case-sensitive: only the exact spelling "eventKit" is accepted, and a near miss
    // gives nullopt, not a fallback kind.
    EXPECT_EQ(calendarProviderKindFromRawValue(QStringLiteral("EventKit")), std::nullopt);
    EXPECT_EQ(calendarProviderKindFromRawValue(QStringLiteral("eventkit")), std::nullopt);
    // The JSON route throws where the raw-value lookup returns nullopt, both for an unknown string
    // and for a value that is no string at all.
    EXPECT_THROW(calendarProviderKindFromJson(QJsonValue(QStringLiteral("outlook"))), DecodingError);
    EXPECT_THROW(calendarProviderKindFromJson(QJsonValue(1)), DecodingError);
    EXPECT_EQ(QSet<CalendarProviderKind>({CalendarProviderKind::google, CalendarProviderKind::google}).size(), 1);
}

TEST(CalendarDescriptor, JsonRoundTripWritesOptionalsOnlyWhenPresent)
{
    const CalendarDescriptor full = sampleDescriptor();
    const QJsonObject object = full.toJson();
    EXPECT_EQ(object.value(QStringLiteral("provider")).toString(), QStringLiteral("google"));
    // Five fixed members plus the three optional ones, all of which the sample sets.
    EXPECT_EQ(object.keys().size(), 8);
    EXPECT_EQ(CalendarDescriptor::fromJson(object), full);

    CalendarDescriptor bare = full;
    bare.accountName.reset();
    bare.accountID.reset();
    bare.colorHex.reset();
    bare.isPrimary = false;
    const QJsonObject bareObject = bare.toJson();
    // QJsonObject keeps its keys sorted, so this list is alphabetical and says nothing about the
    // order in which toJson inserts them. A new fixed member has to be added here at its sorted
    // place.
    EXPECT_EQ(bareObject.keys(), (QStringList{"id", "isPrimary", "provider", "providerCalendarID", "title"}));
    EXPECT_EQ(CalendarDescriptor::fromJson(bareObject), bare);

    // An empty optional text survives as present, not absent.
    CalendarDescriptor empty = bare;
    // Assigning a null QString still engages the optional. Qt treats null and empty strings as
    // equal, so the comparison holds even if decoding yields an empty string that is not null.
    empty.accountName = QString();
    EXPECT_EQ(CalendarDescriptor::fromJson(empty.toJson()), empty);
}

TEST(CalendarDescriptor, DecodingRequiresTheFiveFixedMembers)
{
    // colorHex is an explicit null and accountName is missing altogether; both decode to an absent
    // optional.
    const CalendarDescriptor minimal = decode(
        R"({"id":"eventkit:A","provider":"eventKit","providerCalendarID":"A","title":"Home","isPrimary":false,"colorHex":null})");
    EXPECT_EQ(minimal.id, QStringLiteral("eventkit:A"));
    EXPECT_EQ(minimal.provider, CalendarProviderKind::systemCalendar);
    EXPECT_FALSE(minimal.colorHex.has_value());
    EXPECT_FALSE(minimal.accountName.has_value());

    // Each entry has a single defect, so a rejection can be tied to one rule: a missing fixed
    // member, an unknown provider, a string where a bool belongs, or a number in an optional text.
    // The last one shows that an optional member may be absent or null but not of the wrong type.
    const char *broken[] = {
        R"({"provider":"eventKit","providerCalendarID":"A","title":"Home","isPrimary":false})",
        R"({"id":"eventkit:A","providerCalendarID":"A","title":"Home","isPrimary":false})",
        R"({"id":"eventkit:A","provider":"icloud","providerCalendarID":"A","title":"Home","isPrimary":false})",
        R"({"id":"eventkit:A","provider":"eventKit","title":"Home","isPrimary":false})",
        R"({"id":"eventkit:A","provider":"eventKit","providerCalendarID":"A","isPrimary":false})",
        R"({"id":"eventkit:A","provider":"eventKit","providerCalendarID":"A","title":"Home"})",
        R"({"id":"eventkit:A","provider":"eventKit","providerCalendarID":"A","title":"Home","isPrimary":"no"})",
        R"({"id":"eventkit:A","provider":"eventKit","providerCalendarID":"A","title":"Home","isPrimary":false,"accountID":7})",
    };
    for (const char *json : broken)
        EXPECT_THROW(decode(json), DecodingError) << json;
    EXPECT_THROW(CalendarDescriptor::fromJson(QJsonValue(QStringLiteral("x"))), DecodingError);
}

TEST(CalendarDescriptor, EqualityAndHashCoverEveryField)
{
    const CalendarDescriptor base = sampleDescriptor();
    // Copies the base before mutating it, so the variants never build on one another and each
    // differs from the base in one field only.
    auto changed = [&](auto mutate) {
        CalendarDescriptor d = base;
        mutate(d);
        return d;
    };
    // accountName is not varied here; the absent and empty pair at the end of the test covers it.
    const QList<CalendarDescriptor> variants{
        changed([](CalendarDescriptor &d) { d.id += QLatin1Char('x'); }),
        changed([](CalendarDescriptor &d) { d.provider = CalendarProviderKind::systemCalendar; }),
        changed([](CalendarDescriptor &d) { d.providerCalendarID += QLatin1Char('x'); }),
        changed([](CalendarDescriptor &d) { d.title += QLatin1Char('x'); }),
        changed([](CalendarDescriptor &d) { d.accountID.reset(); }),
        changed([](CalendarDescriptor &d) { d.colorHex = QStringLiteral("#1A2B3D"); }),
        changed([](CalendarDescriptor &d) { d.isPrimary = false; }),
    };
    QSet<CalendarDescriptor> set{base};
    for (const CalendarDescriptor &variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    // Seven variants plus the base make eight, which also proves that the variants differ from
    // each other. A hash collision would not lower the count, since QSet settles collisions by
    // equality.
    EXPECT_EQ(set.size(), variants.size() + 1);
    EXPECT_EQ(changed([](CalendarDescriptor &) {}), base);
    // QSet relies on equal values having equal hashes; without that, a lookup could miss an
    // element that is present.
    EXPECT_EQ(qHash(changed([](CalendarDescriptor &) {})), qHash(base));

    // Absent and empty differ, in equality and in hashing.
    const CalendarDescriptor absent = changed([](CalendarDescriptor &d) { d.accountName.reset(); });
    const CalendarDescriptor empty = changed([](CalendarDescriptor &d) { d.accountName = QString(); });
    EXPECT_NE(absent, empty);
    // This asks for more than a hash must promise: whether the optional is set has to feed into
    // the hash, not just its text.
    EXPECT_NE(qHash(absent), qHash(empty));
}

TEST(GoogleAccountInfo, EqualityAndHashCoverBothFields)
{
    const GoogleAccountInfo a{QStringLiteral("acct-1"), QStringLiteral("ana@example.com")};
    EXPECT_EQ(a, (GoogleAccountInfo{QStringLiteral("acct-1"), QStringLiteral("ana@example.com")}));
    EXPECT_NE(a, (GoogleAccountInfo{QStringLiteral("acct-1"), QStringLiteral("bo@example.com")}));
    EXPECT_NE(a, (GoogleAccountInfo{QStringLiteral("acct-2"), QStringLiteral("ana@example.com")}));
    // The repeated first element collapses, so three initializers leave two entries.
    const QSet<GoogleAccountInfo> set{a, a, {QStringLiteral("acct-2"), QStringLiteral("ana@example.com")}};
    EXPECT_EQ(set.size(), 2);
}

namespace {

// A source that only records what it was asked for.
class RecordingProvider final : public CalendarProvider {
public:
    CalendarProviderKind kind() const override { return CalendarProviderKind::systemCalendar; }
    QCoro::Task<QList<CalendarDescriptor>> fetchCalendars() override { co_return QList{sampleDescriptor()}; }
    // The arguments come back inside the returned meeting: the IDs as its title, the start of the
    // range as its start time, and the rule unchanged. QSet has no fixed order, so the joined
    // title is predictable only for a single ID. Parameters taken by value are kept in the
    // coroutine frame, so they outlive the caller's temporaries.
    QCoro::Task<QList<Meeting>> fetchMeetings(QDateTime from, QDateTime, QSet<QString> calendarIDs,
                                              ReminderRule reminderRule, bool) override
    {
        Meeting meeting;
        meeting.title = calendarIDs.values().join(QLatin1Char(','));
        meeting.startTime = from;
        meeting.reminderRule = reminderRule;
        co_return QList{meeting};
    }
};

} // namespace

TEST(CalendarProvider, IsAwaitedThroughTheInterface)
{
    RecordingProvider provider;
    CalendarProvider &source = provider;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    auto task = source.fetchMeetings(start, start.addDays(2), QSet<QString>{QStringLiteral("eventkit:A")},
                                     ReminderRule::beforeStart(60), false);
    // QCoro::Task can be moved but not copied, hence the std::move for a named task; the temporary
    // passed further down needs none.
    const QList<Meeting> meetings = test::await(std::move(task));
    // Must be an ASSERT, because first() on an empty list is undefined.
    ASSERT_EQ(meetings.size(), 1);
    EXPECT_EQ(meetings.first().title, QStringLiteral("eventkit:A"));
    EXPECT_EQ(meetings.first().reminderRule, ReminderRule::beforeStart(60));
    EXPECT_EQ(test::await(source.fetchCalendars()), QList{sampleDescriptor()});
}
