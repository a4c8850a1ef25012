/*
 * Turns the raw bytes of a Google reply into typed records. Each decode function parses the body
 * into one JSON object and passes the nested objects down to the fromJson functions, with lists
 * going through objectList. No state is kept between calls, and a failure at any depth leaves as
 * an exception, so a caller gets a complete page or none of it.
 */
#include "Calendar/GoogleCalendarWire.h"

#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"

#include <QJsonArray>

namespace velmo {

namespace {

using json::isAbsent;
using json::optionalBool;
using json::optionalObject;
using json::optionalString;

// Every element must be an object, read by its record type.
template <typename Record>
QList<Record> objectList(const QJsonObject &object, const QString &key)
{
    // An absent list returns early as empty, but a present value that is no array throws, so a
    // malformed reply is not mistaken for one without entries.
    QList<Record> records;
    if (isAbsent(object, key))
        return records;
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        throw DecodingError(QStringLiteral("Expected to decode an array for key \"%1\".").arg(key));
    const QJsonArray array = value.toArray();
    records.reserve(array.size());
    // One bad element fails the whole list. The index in the message counts from 0: attendees of
    // [{}, 3] fail at index 1.
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject())
            throw DecodingError(
                QStringLiteral("Expected to decode an object at index %1 of \"%2\".").arg(i).arg(key));
        records.append(Record::fromJson(element.toObject()));
    }
    return records;
}

std::optional<GoogleEventDateTime> optionalDateTime(const QJsonObject &object, const QString &key)
{
    // An absent object stays nullopt here, while an empty one gives a record with both fields
    // absent. mapEvent drops an event whose start is either.
    if (const auto value = optionalObject(object, key))
        return GoogleEventDateTime::fromJson(*value);
    return std::nullopt;
}

} // namespace

GoogleEventDateTime GoogleEventDateTime::fromJson(const QJsonObject &object)
{
    // Filled by position, so the order must match the struct's fields. Both have the same type,
    // and a swap would compile unnoticed.
    return {optionalString(object, QStringLiteral("dateTime")), optionalString(object, QStringLiteral("date"))};
}

GoogleEventAttendee GoogleEventAttendee::fromJson(const QJsonObject &object)
{
    return {optionalBool(object, QStringLiteral("self")), optionalString(object, QStringLiteral("responseStatus"))};
}

GoogleConferenceEntryPoint GoogleConferenceEntryPoint::fromJson(const QJsonObject &object)
{
    // Also filled by position with two fields of one type: entryPointType first, then uri.
    return {optionalString(object, QStringLiteral("entryPointType")), optionalString(object, QStringLiteral("uri"))};
}

GoogleConferenceData GoogleConferenceData::fromJson(const QJsonObject &object)
{
    return {objectList<GoogleConferenceEntryPoint>(object, QStringLiteral("entryPoints"))};
}

GoogleEventItem GoogleEventItem::fromJson(const QJsonObject &object)
{
    GoogleEventItem item;
    // The only required key of an event, since externalIdentifier builds the meeting's identity
    // from it. An event without it fails the page that lists it.
    item.id = json::requireString(object, QStringLiteral("id"));
    item.status = optionalString(object, QStringLiteral("status"));
    item.summary = optionalString(object, QStringLiteral("summary"));
    item.description = optionalString(object, QStringLiteral("description"));
    item.location = optionalString(object, QStringLiteral("location"));
    item.hangoutLink = optionalString(object, QStringLiteral("hangoutLink"));
    item.start = optionalDateTime(object, QStringLiteral("start"));
    item.end = optionalDateTime(object, QStringLiteral("end"));
    item.attendees = objectList<GoogleEventAttendee>(object, QStringLiteral("attendees"));
    // Left unset when the key is absent; explicitLink tests for that before it looks at the entry
    // points.
    if (const auto conference = optionalObject(object, QStringLiteral("conferenceData")))
        item.conferenceData = GoogleConferenceData::fromJson(*conference);
    return item;
}

GoogleEventsListResponse GoogleEventsListResponse::decode(const QByteArray &body)
{
    // An absent nextPageToken marks the last page.
    const QJsonObject object = json::decodeObject(body);
    return {objectList<GoogleEventItem>(object, QStringLiteral("items")),
            optionalString(object, QStringLiteral("nextPageToken"))};
}

GoogleCalendarListItem GoogleCalendarListItem::fromJson(const QJsonObject &object)
{
    GoogleCalendarListItem item;
    item.id = json::requireString(object, QStringLiteral("id"));
    item.summary = optionalString(object, QStringLiteral("summary"));
    item.summaryOverride = optionalString(object, QStringLiteral("summaryOverride"));
    item.backgroundColor = optionalString(object, QStringLiteral("backgroundColor"));
    item.primary = optionalBool(object, QStringLiteral("primary"));
    return item;
}

GoogleCalendarListResponse GoogleCalendarListResponse::decode(const QByteArray &body)
{
    const QJsonObject object = json::decodeObject(body);
    return {objectList<GoogleCalendarListItem>(object, QStringLiteral("items")),
            optionalString(object, QStringLiteral("nextPageToken"))};
}

GoogleAPIErrorEnvelope GoogleAPIErrorEnvelope::decode(const QByteArray &body)
{
    const QJsonObject object = json::decodeObject(body);
    GoogleAPIErrorEnvelope envelope;
    // A JSON object without "error" gives an empty envelope instead of a failure, so callers must
    // test error before reading the message.
    if (const auto error = optionalObject(object, QStringLiteral("error")))
        envelope.error = Body{json::optionalInteger(*error, QStringLiteral("code")),
                              optionalString(*error, QStringLiteral("message"))};
    return envelope;
}

} // namespace velmo
