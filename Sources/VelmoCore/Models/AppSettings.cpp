/*
 * Turns the settings into the JSON object of the settings file and back. Reading starts from a
 * default-constructed AppSettings and overwrites only what the object holds, so a file with few
 * keys still gives complete settings. Both directions spell the keys out as literals, so a key
 * renamed in one must be renamed in the other. Two older forms are understood on reading but never
 * written: the client secret and the overlay style.
 */
#include "Models/AppSettings.h"

#include "Models/JsonCoding.h"

#include <QJsonArray>

#include <algorithm>

namespace velmo {

namespace {

// The legacy styles collapse onto the character that plays them.
CharacterTheme themeOfLegacyStyle(OverlayAnimationStyle style)
{
    switch (style) {
    case OverlayAnimationStyle::skyBanner:
    case OverlayAnimationStyle::thinkingDuck:
    case OverlayAnimationStyle::duckBeachBreak:
        return CharacterTheme::velmo;
    case OverlayAnimationStyle::quilletMailbox:
    case OverlayAnimationStyle::carrierPigeon:
    case OverlayAnimationStyle::pigeonMirrorBreak:
        return CharacterTheme::quillet;
    case OverlayAnimationStyle::mirraHangingTag:
    case OverlayAnimationStyle::mirraKeyboardMeeting:
    case OverlayAnimationStyle::mirraPothosBreak:
        return CharacterTheme::mirra;
    case OverlayAnimationStyle::tobbinBalloons:
    case OverlayAnimationStyle::tobbinNewspaper:
    case OverlayAnimationStyle::tobbinPlayBreak:
        return CharacterTheme::tobbin;
    case OverlayAnimationStyle::auroraPulse:
        return CharacterTheme::minimal;
    }
    // Reached only by a value that matches no case. With no default label above, a compiler can
    // warn when a new style is left without a theme.
    return CharacterTheme::velmo;
}

using json::isAbsent;

// QSet iterates in no fixed order, so sorting is what makes equal settings produce equal arrays
// from one save to the next.
QJsonArray sortedArray(const QStringList &values)
{
    QStringList sorted = values;
    sorted.sort();
    return QJsonArray::fromStringList(sorted);
}

// An absent key gives an empty set, which is also the default of the fields filled from it. One
// element that is not a string rejects the whole array, and duplicates collapse into one entry.
QSet<QString> stringSet(const QJsonObject &object, const QString &key)
{
    QSet<QString> result;
    if (isAbsent(object, key))
        return result;
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        throw DecodingError(QStringLiteral("Expected to decode Array for key \"%1\".").arg(key));
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            throw DecodingError(QStringLiteral("Expected to decode String inside \"%1\".").arg(key));
        result.insert(element.toString());
    }
    return result;
}

} // namespace

// The key "eventKitEnabled" belongs to systemCalendarEnabled despite the different name; changing
// it would make existing files lose that choice.
QJsonObject AppSettings::toJson() const
{
    QStringList providers;
    for (CalendarProviderKind kind : initializedProviders)
        providers.append(rawValue(kind));
    return {
        {QStringLiteral("eventKitEnabled"), systemCalendarEnabled},
        {QStringLiteral("googleEnabled"), googleEnabled},
        {QStringLiteral("googleClientID"), googleClientID},
        {QStringLiteral("selectedCalendarIDs"), sortedArray(selectedCalendarIDs.values())},
        {QStringLiteral("initializedProviders"), sortedArray(providers)},
        {QStringLiteral("initializedGoogleAccountIDs"), sortedArray(initializedGoogleAccountIDs.values())},
        {QStringLiteral("defaultCalendarReminderRule"), defaultCalendarReminderRule.toJson()},
        {QStringLiteral("skipAllDayEvents"), skipAllDayEvents},
        {QStringLiteral("syncIntervalSeconds"), syncIntervalSeconds},
        {QStringLiteral("characterTheme"), velmo::toJson(characterTheme)},
        {QStringLiteral("breakSettings"), breakSettings.toJson()},
        {QStringLiteral("showBreaksInUpcomingList"), showBreaksInUpcomingList},
        {QStringLiteral("automaticallyCheckForUpdates"), automaticallyCheckForUpdates},
        {QStringLiteral("updateFeedURL"), updateFeedURL},
    };
}

// Any DecodingError leaves the function before `decoded` is returned, so a caller never sees
// half-read settings.
AppSettings::Decoded AppSettings::fromJson(const QJsonObject &object)
{
    Decoded decoded;
    AppSettings &s = decoded.settings;
    // Both helpers leave the field alone when the optional comes back empty, which is how the
    // defaults declared in AppSettings survive a missing key.
    const auto flag = [&](const char *key, bool &field) {
        if (const auto value = json::optionalBool(object, QLatin1String(key)))
            field = *value;
    };
    const auto text = [&](const char *key, QString &field) {
        if (const auto value = json::optionalString(object, QLatin1String(key)))
            field = *value;
    };
    flag("eventKitEnabled", s.systemCalendarEnabled);
    flag("googleEnabled", s.googleEnabled);
    text("googleClientID", s.googleClientID);
    // Handed over beside the settings, not inside them. As toJson() does not write this key, the
    // next object written lacks the secret, so the caller has to take it from here.
    decoded.legacyClientSecret = json::optionalString(object, QStringLiteral("googleClientSecret"));
    s.selectedCalendarIDs = stringSet(object, QStringLiteral("selectedCalendarIDs"));
    if (!isAbsent(object, QStringLiteral("initializedProviders"))) {
        const QJsonValue value = object.value(QStringLiteral("initializedProviders"));
        if (!value.isArray())
            throw DecodingError(QStringLiteral("Expected to decode Array for key \"initializedProviders\"."));
        for (const QJsonValue &element : value.toArray())
            s.initializedProviders.insert(calendarProviderKindFromJson(element));
    }
    s.initializedGoogleAccountIDs = stringSet(object, QStringLiteral("initializedGoogleAccountIDs"));
    if (!isAbsent(object, QStringLiteral("defaultCalendarReminderRule")))
        s.defaultCalendarReminderRule = ReminderRule::fromJson(object.value(QStringLiteral("defaultCalendarReminderRule")));
    flag("skipAllDayEvents", s.skipAllDayEvents);
    // Only the upper bound is applied: 100000 becomes 86400, while 5 stays 5.
    if (const auto interval = json::optionalNumber(object, QStringLiteral("syncIntervalSeconds")))
        s.syncIntervalSeconds = std::min(*interval, maximumSyncIntervalSeconds);
    // The newer key wins. When it is present, "overlayStyle" is not even looked at, so a bad value
    // there cannot throw. With only the older key, a carrierPigeon style becomes the quillet
    // theme.
    if (!isAbsent(object, QStringLiteral("characterTheme")))
        s.characterTheme = characterThemeFromJson(object.value(QStringLiteral("characterTheme")));
    else if (!isAbsent(object, QStringLiteral("overlayStyle")))
        s.characterTheme = themeOfLegacyStyle(overlayAnimationStyleFromJson(object.value(QStringLiteral("overlayStyle"))));
    // Unlike this object, the nested one has no optional keys: BreakSettings::fromJson() throws if
    // any of its nine is missing.
    if (!isAbsent(object, QStringLiteral("breakSettings")))
        s.breakSettings = BreakSettings::fromJson(object.value(QStringLiteral("breakSettings")));
    flag("showBreaksInUpcomingList", s.showBreaksInUpcomingList);
    flag("automaticallyCheckForUpdates", s.automaticallyCheckForUpdates);
    text("updateFeedURL", s.updateFeedURL);
    return decoded;
}

} // namespace velmo
