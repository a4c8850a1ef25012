#include "Calendar/InternetDateTime.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velmo;

TEST(InternetDateTime, ReadsInstantsWithOffsetAndFraction)
{
    const auto utc = [](int h, int mi, int s, int ms) {
        return QDateTime(QDate(2025, 3, 4), QTime(h, mi, s, ms), QTimeZone::utc());
    };
    struct Case { const char *text; QDateTime expected; };
    const Case cases[] = {
        {"2025-03-04T09:15:00Z", utc(9, 15, 0, 0)},
        {"2025-03-04T09:15:00.123Z", utc(9, 15, 0, 123)},
        {"2025-03-04T09:15:00.1Z", utc(9, 15, 0, 100)},
        {"2025-03-04T09:15:00.123987654Z", utc(9, 15, 0, 123)},
        {"2025-03-04T10:15:00+01:00", utc(9, 15, 0, 0)},
        {"2025-03-04T04:15:00-05:00", utc(9, 15, 0, 0)},
        {"2025-03-04T14:45:00.5+05:30", utc(9, 15, 0, 500)},
        {"2025-03-04T09:15:00-00:00", utc(9, 15, 0, 0)},
        {"2025-03-04t09:15:00z", utc(9, 15, 0, 0)},
        {"2025-03-05T00:30:00+15:15", utc(9, 15, 0, 0)},
    };
    for (const auto &c : cases) {
        const auto parsed = parseInternetDateTime(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->offsetFromUtc(), 0) << c.text;
    }
}

TEST(InternetDateTime, RejectsTextsThatNameNoInstant)
{
    const char *const cases[] = {
        "2025-03-04T09:15:00",         // no offset: a local time, not an instant
        "2025-03-04T09:15:00.250",     // likewise with a fraction
        "2025-03-04",                  // a date alone
        "2025-03-04T09:15:00+0100",    // offset without its colon
        "2025-03-04T09:15:00+01",      // offset without minutes
        "2025-03-04T09:15Z",           // no seconds
        "2025-03-04 09:15:00Z",        // space instead of T
        "2025-03-04T09:15:00.Z",       // empty fraction
        "2025-03-04T09:15:00,5Z",      // comma fraction
        "2025-03-04T09:15:00Z ",       // trailing text
        " 2025-03-04T09:15:00Z",       // leading text
        "2025-02-30T09:15:00Z",        // no such day
        "2025-03-04T24:00:00Z",        // hour out of range
        "2025-03-04T09:60:00Z",        // minute out of range
        "2025-03-04T09:15:60Z",        // leap second: not representable
        "2025-03-04T09:15:00+24:00",   // offset out of range
        "2025-03-04T09:15:00+01:60",
        "25-03-04T09:15:00Z",
        "+2025-03-04T09:15:00Z",
        "",
    };
    for (const char *text : cases)
        EXPECT_FALSE(parseInternetDateTime(QString::fromUtf8(text)).has_value()) << '"' << text << '"';
    // Digits of other scripts are digits to QChar, not to RFC 3339.
    EXPECT_FALSE(parseInternetDateTime(QStringLiteral("\u0662\u0660\u0662\u0665-03-04T09:15:00Z")).has_value());
}
