/*
 * Parses by position: the date and time fields sit at fixed places in the first 19 characters,
 * then a cursor passes over the optional fraction and the required offset and has to land exactly
 * on the end of the text. Field ranges are checked last, before the time is shifted to UTC.
 */
#include "Calendar/InternetDateTime.h"

#include <QTimeZone>

namespace velmo {

namespace {

// Reads exactly `count` ASCII digits at `pos` (QChar::isDigit would let other
// scripts' digits through).
bool readDigits(QStringView text, qsizetype pos, int count, int &value)
{
    // Callers rely on this bound check, and on the one in at(), to probe positions without testing
    // the length first.
    if (pos + count > text.size())
        return false;
    value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

bool at(QStringView text, qsizetype pos, char16_t expected)
{
    return pos < text.size() && text[pos].unicode() == expected;
}

} // namespace

std::optional<QDateTime> parseInternetDateTime(QStringView text)
{
    int year, month, day, hour, minute, second;
    if (!readDigits(text, 0, 4, year) || !at(text, 4, u'-') || !readDigits(text, 5, 2, month) || !at(text, 7, u'-')
        || !readDigits(text, 8, 2, day) || !(at(text, 10, u'T') || at(text, 10, u't'))
        || !readDigits(text, 11, 2, hour) || !at(text, 13, u':') || !readDigits(text, 14, 2, minute)
        || !at(text, 16, u':') || !readDigits(text, 17, 2, second))
        return std::nullopt;

    qsizetype pos = 19;
    int msec = 0;
    if (at(text, pos, u'.')) {
        const qsizetype first = ++pos;
        int digit;
        while (readDigits(text, pos, 1, digit)) {
            // Later digits are consumed but not added, so msec stays below 1000 however long the
            // fraction is: ".123987" gives 123.
            if (pos - first < 3)
                msec = msec * 10 + digit;
            ++pos;
        }
        if (pos == first)
            return std::nullopt;
        // Scales a short fraction up to milliseconds: ".5" goes from 5 to 50 to 500.
        for (qsizetype n = pos - first; n < 3; ++n)
            msec *= 10;
    }

    int offsetSeconds = 0;
    if (at(text, pos, u'Z') || at(text, pos, u'z')) {
        ++pos;
    } else if (at(text, pos, u'+') || at(text, pos, u'-')) {
        const int sign = at(text, pos, u'-') ? -1 : 1;
        int offsetHours, offsetMinutes;
        if (!readDigits(text, pos + 1, 2, offsetHours) || !at(text, pos + 3, u':')
            || !readDigits(text, pos + 4, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
        pos += 6;
    } else {
        return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;

    const QDate date(year, month, day);
    // A leap second written as ":60" is refused here too, as QTime cannot hold it.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The offset is subtracted: 10:15 at "+01:00" has offsetSeconds 3600 and becomes 09:15 UTC.
    return QDateTime(date, QTime(hour, minute, second, msec), QTimeZone::utc()).addSecs(-offsetSeconds);
}

} // namespace velmo
