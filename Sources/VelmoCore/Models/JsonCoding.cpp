/*
 * Reads typed members out of JSON objects and converts dates and UUIDs to and from their stored
 * text. The require functions fetch a member through present(), which refuses an absent or null
 * one, and then check its type. The optional functions return nullopt for an absent or null member
 * and otherwise hand over to their require counterpart, so a present value of the wrong type still
 * throws. Dates are kept in UTC and limited to years 1 to 9999.
 */
#include "Models/JsonCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace velmo::json {

namespace {

[[noreturn]] void missing(const QString &key)
{
    throw DecodingError(QStringLiteral("No value associated with key \"%1\".").arg(key));
}

[[noreturn]] void mistyped(const QString &key, const char *expected)
{
    throw DecodingError(QStringLiteral("Expected to decode %1 for key \"%2\".")
                            .arg(QLatin1String(expected), key));
}

QJsonValue present(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    // The end test must come first, as the end iterator may not be dereferenced. A null value
    // counts as missing, not as mistyped, which matches isAbsent.
    if (it == object.constEnd() || it->isNull() || it->isUndefined())
        missing(key);
    return *it;
}

} // namespace

QJsonObject decodeObject(const QByteArray &data)
{
    const QJsonDocument document = parseDocument(data);
    // A top-level array is valid JSON and passes the parser, so it has to be refused here.
    if (!document.isObject())
        throw DecodingError(QStringLiteral("Expected to decode a dictionary but found something else."));
    return document.object();
}

bool isAbsent(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() || it->isNull() || it->isUndefined();
}

QString encodeDate(const QDateTime &moment)
{
    // Needed for the trailing Z to be true: 10:30 at +02:00 is written as 08:30:00Z. Fractions of
    // a second are cut off, so 12:00:00.750 reads back as 12:00:00. The range isn't checked here;
    // isEncodableDate answers that beforehand.
    const QDateTime utc = moment.toUTC();
    return utc.date().toString(Qt::ISODate) + QLatin1Char('T')
        + utc.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('Z');
}

QDateTime earliestEncodableDate()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

QDateTime latestEncodableDate()
{
    // The 999 milliseconds take in the whole last second, which encodeDate writes as 23:59:59.
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc());
}

// Both ends are included. parseDate asks this after applying the offset, because
// 0001-01-01T00:00:00+01:00 looks fine as text but lies an hour before the earliest moment in UTC.
bool isEncodableDate(const QDateTime &moment)
{
    return moment.isValid() && moment >= earliestEncodableDate() && moment <= latestEncodableDate();
}

std::optional<QDateTime> parseDate(const QString &text)
{
    // Groups 1 to 6 are the date and time, 7 the optional fraction and 8 the zone, which is
    // required. The pattern is compiled once, on the first call.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:?\d{2})$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const int hour = match.captured(4).toInt(), minute = match.captured(5).toInt(), second = match.captured(6).toInt();
    // The pattern counts digits only, so February 30 or hour 24 gets this far. A leap second
    // written as 60 is refused too.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int msec = 0;
    // Padding on the right and keeping three digits gives milliseconds: "5" becomes 500, "05"
    // becomes 50, and "9996" is cut to 999, not rounded.
    if (const QString fraction = match.captured(7); !fraction.isEmpty())
        msec = (fraction + QStringLiteral("00")).left(3).toInt();
    QDateTime moment(date, QTime(hour, minute, second, msec), QTimeZone::utc());
    const QString zone = match.captured(8);
    if (zone != QLatin1String("Z")) {
        QString digits = zone.mid(1);
        // The colon is optional in the pattern, so "+05:30" and "+0530" both become "0530".
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt(), minutes = digits.mid(2, 2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // The offset is how far local time is ahead of UTC, hence the subtraction below:
        // 12:00-05:30 gives -19800 seconds and ends up as 17:30 UTC.
        const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
        moment = moment.addSecs(-offset);
    }
    // Read, such a moment could never be written again.
    if (!isEncodableDate(moment))
        return std::nullopt;
    return moment;
}

QString uuidText(const QUuid &uuid)
{
    // QUuid prints lower case; requireUuid accepts either case, so the upper-case text reads back
    // to the same id.
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QJsonDocument parseDocument(const QByteArray &data)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodingError(QStringLiteral("The data couldn't be read because it isn't in the correct format."));
    return document;
}

QString requireString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = present(object, key);
    // Without this test, toString would turn a value of another type into an empty text and hide
    // the error.
    if (!value.isString())
        mistyped(key, "a string");
    return value.toString();
}

double requireNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = present(object, key);
    if (!value.isDouble())
        mistyped(key, "a number");
    return value.toDouble();
}

bool requireBool(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = present(object, key);
    if (!value.isBool())
        mistyped(key, "a boolean");
    return value.toBool();
}

QJsonObject requireObject(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = present(object, key);
    if (!value.isObject())
        mistyped(key, "an object");
    return value.toObject();
}

qint64 requireInteger(const QJsonObject &object, const QString &key)
{
    const double value = requireNumber(object, key);
    // Numbers arrive as doubles, which hold every integer exactly only up to 2^53, about 9.007e15;
    // the limit stays just below that. So 42.0 passes, while 42.5 and 1e16 throw.
    if (!std::isfinite(value) || value != std::trunc(value) || std::abs(value) > 9.0e15)
        throw DecodingError(QStringLiteral("Parsed JSON number <%1> does not fit in Int.").arg(value));
    return qint64(value);
}

QDateTime requireDate(const QJsonObject &object, const QString &key)
{
    const auto date = parseDate(requireString(object, key));
    if (!date)
        throw DecodingError(QStringLiteral("Expected date string to be ISO8601-formatted."));
    return *date;
}

QUuid requireUuid(const QJsonObject &object, const QString &key)
{
    const QString text = requireString(object, key);
    const QUuid uuid = QUuid::fromString(text);
    // QUuid::fromString also takes a text in braces, which has 38 characters; the length test
    // leaves only the 36-character form. Malformed text yields a null UUID, so a stored all-zero
    // one is refused as well.
    if (text.size() != 36 || uuid.isNull())
        throw DecodingError(QStringLiteral("Attempted to decode UUID from invalid UUID string."));
    return uuid;
}

std::optional<QString> optionalString(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return requireString(object, key);
}

std::optional<double> optionalNumber(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return requireNumber(object, key);
}

std::optional<bool> optionalBool(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return requireBool(object, key);
}

std::optional<QJsonObject> optionalObject(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return requireObject(object, key);
}

std::optional<qint64> optionalInteger(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return requireInteger(object, key);
}

std::optional<QDateTime> optionalDate(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    // Text that isn't a valid date throws; only an absent or null member gives nullopt.
    return requireDate(object, key);
}

// Returns the one key of `caseNames` that the object contains. Only listed names are counted, so
// other keys are ignored, and the names must be distinct or one key would count twice.
QString singleCaseKey(const QJsonValue &value, std::initializer_list<const char *> caseNames)
{
    if (!value.isObject())
        throw DecodingError(QStringLiteral("Expected to decode a dictionary but found another value."));
    const QJsonObject object = value.toObject();
    QString found;
    int count = 0;
    for (const char *name : caseNames) {
        // A key whose value is null counts as present, unlike in isAbsent.
        if (object.contains(QLatin1String(name))) {
            found = QLatin1String(name);
            ++count;
        }
    }
    // Both no match and several matches are errors; `found` would otherwise be empty or just the
    // last match.
    if (count != 1)
        throw DecodingError(QStringLiteral("Invalid number of keys found, expected one."));
    return found;
}

} // namespace velmo::json
