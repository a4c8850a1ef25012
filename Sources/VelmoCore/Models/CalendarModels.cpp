/*
 * Converts calendar sources and calendar descriptors to and from JSON, and hashes descriptors and
 * Google accounts. A source's raw value is its only stored text: writing goes through rawValue,
 * and reading compares the text with rawValue of each listed kind, so one switch serves both
 * directions. Decoding a descriptor throws DecodingError at the first member that doesn't fit, so
 * a caller never gets a half-filled one.
 */
#include "Models/CalendarModels.h"

#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"

namespace velmo {

QString rawValue(CalendarProviderKind kind)
{
    switch (kind) {
    case CalendarProviderKind::systemCalendar:
        // The stored text differs from the enumerator's name; with another text here, settings
        // already holding "eventKit" would fail to decode.
        return QStringLiteral("eventKit");
    case CalendarProviderKind::google:
        return QStringLiteral("google");
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

std::optional<CalendarProviderKind> calendarProviderKindFromRawValue(const QString &raw)
{
    // The match is exact and case-sensitive: "google" is found, "Google" is not. A kind left out
    // of the list could be written but not read back.
    for (const CalendarProviderKind kind : allCalendarProviderKinds()) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QString displayName(CalendarProviderKind kind)
{
    switch (kind) {
    case CalendarProviderKind::systemCalendar:
        return systemCalendarDisplayName;
    case CalendarProviderKind::google:
        return googleCalendarDisplayName;
    }
    return {};
}

const QList<CalendarProviderKind> &allCalendarProviderKinds()
{
    static const QList<CalendarProviderKind> kinds{CalendarProviderKind::systemCalendar, CalendarProviderKind::google};
    return kinds;
}

QJsonValue toJson(CalendarProviderKind kind)
{
    return rawValue(kind);
}

CalendarProviderKind calendarProviderKindFromJson(const QJsonValue &value)
{
    if (!value.isString())
        throw DecodingError(QStringLiteral("Expected to decode String but found another value."));
    const auto kind = calendarProviderKindFromRawValue(value.toString());
    if (!kind)
        throw DecodingError(QStringLiteral("Cannot initialize CalendarProviderKind from invalid String value %1")
                                .arg(value.toString()));
    return *kind;
}

QJsonObject CalendarDescriptor::toJson() const
{
    // The velmo:: qualifier is needed because a plain toJson here would find this member function,
    // which takes no argument.
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("provider"), velmo::toJson(provider)},
        {QStringLiteral("providerCalendarID"), providerCalendarID},
        {QStringLiteral("title"), title},
        {QStringLiteral("isPrimary"), isPrimary},
    };
    // An unset optional leaves its key out instead of writing null. An empty text is still
    // written, so it stays distinct from an unset one after a round trip.
    if (accountName)
        object.insert(QStringLiteral("accountName"), *accountName);
    if (accountID)
        object.insert(QStringLiteral("accountID"), *accountID);
    if (colorHex)
        object.insert(QStringLiteral("colorHex"), *colorHex);
    return object;
}

CalendarDescriptor CalendarDescriptor::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        throw DecodingError(QStringLiteral("Expected to decode a dictionary but found another value."));
    const QJsonObject object = value.toObject();
    CalendarDescriptor descriptor;
    descriptor.id = json::requireString(object, QStringLiteral("id"));
    // Tested first so that a missing key is reported as missing; otherwise the undefined value
    // would be reported as a wrong type. A null provider passes this test and fails on its type.
    if (!object.contains(QStringLiteral("provider")))
        throw DecodingError(QStringLiteral("No value associated with key \"provider\"."));
    descriptor.provider = calendarProviderKindFromJson(object.value(QStringLiteral("provider")));
    descriptor.providerCalendarID = json::requireString(object, QStringLiteral("providerCalendarID"));
    descriptor.title = json::requireString(object, QStringLiteral("title"));
    descriptor.accountName = json::optionalString(object, QStringLiteral("accountName"));
    descriptor.accountID = json::optionalString(object, QStringLiteral("accountID"));
    descriptor.colorHex = json::optionalString(object, QStringLiteral("colorHex"));
    descriptor.isPrimary = json::requireBool(object, QStringLiteral("isPrimary"));
    return descriptor;
}

namespace {

// An absent text must hash apart from every present one, the empty text included.
size_t hashOptional(const std::optional<QString> &text, size_t seed)
{
    return text ? qHashMulti(seed, true, *text) : qHashMulti(seed, false);
}

} // namespace

// Feeds in each field that the defaulted equality compares. A field dropped from equality must be
// dropped here too, or equal descriptors could hash differently.
size_t qHash(const CalendarDescriptor &descriptor, size_t seed)
{
    seed = qHashMulti(seed, descriptor.id, descriptor.provider, descriptor.providerCalendarID, descriptor.title);
    // Each result seeds the next step, so the order of the fields matters and a text counts
    // differently as accountName than as accountID.
    seed = hashOptional(descriptor.accountName, seed);
    seed = hashOptional(descriptor.accountID, seed);
    seed = hashOptional(descriptor.colorHex, seed);
    return qHashMulti(seed, descriptor.isPrimary);
}

size_t qHash(const GoogleAccountInfo &account, size_t seed)
{
    return qHashMulti(seed, account.id, account.email);
}

} // namespace velmo
