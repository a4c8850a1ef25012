/*
 * Pins down the meeting model: which texts can be joined, when reminders fire, how they are
 * labelled and identified, and how meetings travel through JSON. Times are fixed in UTC so that
 * expected instants do not depend on the machine's time zone. A rule turns the start time into
 * triggers, and a trigger together with its meeting becomes a ReminderEvent, whose identifier must
 * stay the same for the same moment. A source or rule of the wrong shape must end in a
 * DecodingError.
 */
#include "Models/DecodingError.h"
#include "Models/Meeting.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmo;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// Each call draws a random id, so two meetings from here differ even with the same link. Tests
// that compare meetings copy one or send it through JSON.
Meeting meetingWithLink(std::optional<QString> link)
{
    Meeting m;
    m.id = QUuid::createUuid();
    m.title = QStringLiteral("Standup");
    m.startTime = utc(2026, 1, 5, 9, 30);
    m.locationOrLink = std::move(link);
    return m;
}

// Text that does not parse gives an empty object here, so a slip in a JSON literal reaches
// Meeting::fromJson as missing fields.
Meeting decode(const char *json)
{
    return Meeting::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(MeetingJoinURL, AcceptsOnlyJoinableSchemesAsWritten)
{
    struct Case { std::optional<QString> text; std::optional<QString> expected; };
    const Case cases[] = {
        {QStringLiteral("  https://zoom.us/j/1?pwd=a\n"), QStringLiteral("https://zoom.us/j/1?pwd=a")},
        {QStringLiteral("HTTPS://Meet.Example.com/ABC"), QStringLiteral("HTTPS://Meet.Example.com/ABC")},
        {QStringLiteral("zoommtg://zoom.us/join?confno=1"), QStringLiteral("zoommtg://zoom.us/join?confno=1")},
        {QStringLiteral("msteams://teams/l/meetup-join/x"), QStringLiteral("msteams://teams/l/meetup-join/x")},
        {QStringLiteral("slack://channel?id=1"), QStringLiteral("slack://channel?id=1")},
        {QStringLiteral("facetime://user@example.com"), QStringLiteral("facetime://user@example.com")},
        {QStringLiteral("ftp://files.example.com"), std::nullopt},
        {QStringLiteral("mailto:a@example.com"), std::nullopt},
        {QStringLiteral("www.example.com/meet"), std::nullopt},
        {QStringLiteral("Room 4.2"), std::nullopt},
        {QStringLiteral("Join at https://zoom.us/j/1"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("   \n "), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const Meeting m = meetingWithLink(c.text);
        // The text and the URL must agree: what joinURLText refuses, joinURL refuses too.
        // Surrounding blanks go, but letter case stays, and a link inside a sentence does not
        // count.
        EXPECT_EQ(m.joinURLText(), c.expected) << c.text.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(m.joinURL().has_value(), c.expected.has_value());
    }
}

TEST(ReminderRuleTriggers, FollowTheLeadTime)
{
    const QDateTime start = utc(2026, 1, 5, 9, 30);
    using TK = TriggerKind;
    struct Case { ReminderRule rule; QList<ScheduledTrigger> expected; };
    // A lead time that is zero, negative or not a number means no advance reminder, so a single
    // startingNow trigger remains; beforeAndAtStart(0) would otherwise fire twice at the same
    // instant. With 300 the list is 09:25 upcoming, then 09:30 startingNow, and the comparison
    // depends on that order.
    const Case cases[] = {
        {ReminderRule::atStart(), {{start, TK::startingNow}}},
        {ReminderRule::beforeStart(0), {{start, TK::startingNow}}},
        {ReminderRule::beforeStart(-30), {{start, TK::startingNow}}},
        {ReminderRule::beforeStart(std::nan("")), {{start, TK::startingNow}}},
        {ReminderRule::beforeStart(60), {{start.addSecs(-60), TK::upcoming}}},
        {ReminderRule::beforeAndAtStart(0), {{start, TK::startingNow}}},
        {ReminderRule::beforeAndAtStart(-5), {{start, TK::startingNow}}},
        {ReminderRule::beforeAndAtStart(300), {{start.addSecs(-300), TK::upcoming}, {start, TK::startingNow}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.rule.triggers(start), c.expected) << c.rule.displayName().toStdString();
}

TEST(ReminderRuleLabels, RoundAndShortenTheLeadTime)
{
    // Seconds are rounded before the unit is chosen: 59.5 becomes 60 and reads 1m, while 59.4
    // becomes 59 and reads 59s. From a minute up the remainder is cut off, so 90 gives 1m and 3630
    // gives 1h. Hours do not turn into days: 86400 gives 24h.
    const std::pair<ReminderRule, const char *> cases[] = {
        {ReminderRule::atStart(), "At start time"},
        {ReminderRule::beforeStart(59.5), "1m before"},
        {ReminderRule::beforeStart(59.4), "59s before"},
        {ReminderRule::beforeStart(29.5), "30s before"},
        {ReminderRule::beforeStart(-5), "-5s before"},
        {ReminderRule::beforeStart(90), "1m before"},
        {ReminderRule::beforeStart(3599), "59m before"},
        {ReminderRule::beforeStart(3630), "1h before"},
        {ReminderRule::beforeAndAtStart(60), "1m before & at start"},
        {ReminderRule::beforeStart(7200), "2h before"},
        {ReminderRule::beforeStart(5400), "1h 30m before"},
        {ReminderRule::beforeStart(86400), "24h before"},
    };
    for (const auto &[rule, label] : cases)
        EXPECT_EQ(rule.displayName().toStdString(), label);
    // Absurd lead times still give some label.
    for (double s : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(ReminderRule::beforeStart(s).displayName().isEmpty());
}

TEST(ReminderRuleEquality, IsNumeric)
{
    EXPECT_EQ(ReminderRule::beforeStart(60), ReminderRule::beforeStart(60.0));
    EXPECT_EQ(ReminderRule::beforeStart(0.0), ReminderRule::beforeStart(-0.0));
    // Zero and minus zero compare equal but differ in their bits. Equal keys must have equal
    // hashes, or a QHash or QSet could miss an entry.
    EXPECT_EQ(qHash(ReminderRule::beforeStart(0.0)), qHash(ReminderRule::beforeStart(-0.0)));
    EXPECT_NE(ReminderRule::beforeStart(60), ReminderRule::beforeAndAtStart(60));
    // Copying keeps the random id, so the rule is the one difference left. Equality has no
    // tolerance: 0.0001 seconds are enough to tell the two apart.
    Meeting a = meetingWithLink(std::nullopt), b = a;
    a.reminderRule = ReminderRule::beforeStart(60);
    b.reminderRule = ReminderRule::beforeStart(60.0001);
    EXPECT_NE(a, b);
}

TEST(ReminderEventIdentifier, IsStableAndTruncatesTowardZero)
{
    Meeting m = meetingWithLink(std::nullopt);
    m.reminderRule = ReminderRule::beforeStart(60);
    // The copy outlives the temporary list. Its date is 09:29:00 UTC, 60 seconds before the start,
    // which is 1767605340 seconds since 1970, the number that ends the identifier.
    const auto trigger = m.reminderRule.triggers(m.startTime).first();
    const ReminderEvent event(m, trigger.kind, trigger.date);
    EXPECT_TRUE(event.id().startsWith(m.id.toString(QUuid::WithoutBraces).toUpper()));
    EXPECT_TRUE(event.id().endsWith(QStringLiteral("-upcoming-1767605340"))) << event.id().toStdString();
    EXPECT_EQ(event.id(), ReminderEvent(m, trigger.kind, trigger.date).id());

    // This moment lies 1.5 seconds before 1970. Cutting toward zero gives -1, where rounding down
    // would give -2; the second hyphen in the expected ending is the minus sign.
    const ReminderEvent before1970(m, TriggerKind::startingNow, utc(1969, 12, 31, 23, 59, 58, 500));
    EXPECT_TRUE(before1970.id().endsWith(QStringLiteral("-startingNow--1")));

    // Previews of the same meeting and moment must still get different identifiers, unlike real
    // events.
    const ReminderEvent p1(m, TriggerKind::upcoming, trigger.date, true), p2(m, TriggerKind::upcoming, trigger.date, true);
    EXPECT_TRUE(p1.id().startsWith(QStringLiteral("preview-")));
    EXPECT_NE(p1.id(), p2.id());
    EXPECT_NE(event, ReminderEvent(m, trigger.kind, trigger.date, true));
}

TEST(MeetingJson, RoundTripsAndLeavesOutAbsentFields)
{
    const Meeting m = decode(R"({"id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","title":"A",
        "startTime":"2026-01-05T09:30:00Z","reminderRule":{"beforeStart":{"seconds":60}},
        "source":{"calendar":{"name":"Work"}},"extra":1})");
    EXPECT_EQ(m.id, QUuid::fromString(QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7")));
    EXPECT_FALSE(m.endTime || m.locationOrLink || m.notes || m.externalID);
    EXPECT_EQ(m.source, MeetingSource::calendar(QStringLiteral("Work")));
    const QJsonObject encoded = m.toJson();
    EXPECT_EQ(encoded.value(QStringLiteral("id")).toString(), QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));
    EXPECT_EQ(encoded.value(QStringLiteral("startTime")).toString(), QStringLiteral("2026-01-05T09:30:00Z"));
    // Absent fields are left out rather than written as null, and a key the model does not know is
    // dropped on the way.
    for (const char *key : {"endTime", "locationOrLink", "notes", "externalID", "extra"})
        EXPECT_FALSE(encoded.contains(QLatin1String(key))) << key;
    EXPECT_EQ(Meeting::fromJson(encoded), m);

    Meeting full = meetingWithLink(QStringLiteral("https://x"));
    full.endTime = full.startTime.addSecs(1800);
    full.notes = QStringLiteral("n");
    full.externalID = QStringLiteral("k");
    // The trailing underscore avoids the C++ keyword long; the JSON carries the plain word.
    full.source = MeetingSource::breakReminder(BreakKind::long_);
    EXPECT_EQ(QJsonDocument(full.toJson().value(QStringLiteral("source")).toObject()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"breakReminder":{"_0":"long"}})"));
    EXPECT_EQ(Meeting::fromJson(full.toJson()), full);
    // An explicit null reads the same as a missing key.
    EXPECT_EQ(decode(R"({"id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","title":"A","startTime":"2026-01-05T09:30:00Z",
        "endTime":null,"reminderRule":{"atStart":{}},"source":{"manual":{}}})").endTime, std::nullopt);
}

TEST(MeetingJson, RejectsMalformedEnumerations)
{
    const auto withSource = [](const char *source) {
        return QStringLiteral(R"({"id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","title":"A",
            "startTime":"2026-01-05T09:30:00Z","reminderRule":{"atStart":{}},"source":%1})").arg(QLatin1String(source)).toUtf8();
    };
    const auto message = [&](const char *source) -> std::string {
        try {
            // The byte array from withSource lives until the end of this full expression, so the
            // pointer stays valid during decoding.
            decode(withSource(source).constData());
        } catch (const DecodingError &e) {
            return e.description().toStdString();
        }
        return "decoded";
    };
    EXPECT_EQ(message(R"({"manual":{},"calendar":{"name":"A"}})"), "Invalid number of keys found, expected one.");
    EXPECT_EQ(message("{}"), "Invalid number of keys found, expected one.");
    // Unknown names do not count as choices: other is ignored, which leaves one, while manual with
    // calendar makes two and an empty object none.
    EXPECT_EQ(message(R"({"manual":{},"other":1})"), "decoded");
    EXPECT_NE(message(R"({"breakReminder":{"_0":"medium"}})"), "decoded");
    EXPECT_NE(message(R"({"calendar":{"name":3}})"), "decoded");
    EXPECT_NE(message(R"({"calendar":{}})"), "decoded");
    EXPECT_THROW(ReminderRule::fromJson(QJsonDocument::fromJson(R"({"beforeStart":{"seconds":"60"}})").object()), DecodingError);
    EXPECT_EQ(ReminderRule::fromJson(QJsonDocument::fromJson(R"({"beforeStart":{"seconds":1.5}})").object()),
              ReminderRule::beforeStart(1.5));
}

TEST(MeetingSourceNames, AreTheirLabels)
{
    EXPECT_EQ(MeetingSource::manual().displayName(), QStringLiteral("Manual"));
    EXPECT_EQ(MeetingSource::calendar(QStringLiteral("Team")).displayName(), QStringLiteral("Team"));
    EXPECT_EQ(MeetingSource::breakReminder(BreakKind::short_).displayName(), QStringLiteral("Short Break"));
    EXPECT_EQ(triggerKindFromRawValue(QStringLiteral("startingNow")), TriggerKind::startingNow);
    EXPECT_EQ(triggerKindFromRawValue(QStringLiteral("StartingNow")), std::nullopt);
}
