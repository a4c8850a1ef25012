#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace velmo {

// The two kinds of calendar source.
enum class CalendarProviderKind { systemCalendar, google };

// "eventKit" / "google": the form in the settings file.
QString rawValue(CalendarProviderKind kind);
std::optional<CalendarProviderKind> calendarProviderKindFromRawValue(const QString &raw);
// "System Calendar" / "Google Calendar".
QString displayName(CalendarProviderKind kind);
// Every kind in declaration order.
const QList<CalendarProviderKind> &allCalendarProviderKinds();

QJsonValue toJson(CalendarProviderKind kind);
// Throws DecodingError for anything but one of the two raw value strings.
CalendarProviderKind calendarProviderKindFromJson(const QJsonValue &value);

inline size_t qHash(CalendarProviderKind kind, size_t seed = 0) { return ::qHash(int(kind), seed); }

// User-visible names of the sources (displayName); the system one is the
// desktop's calendar store, and prefixes its error lines.
inline constexpr QLatin1String systemCalendarDisplayName{"System Calendar"};
inline constexpr QLatin1String googleCalendarDisplayName{"Google Calendar"};

// One calendar of one source, as the settings window lists it and the user selects it.
struct CalendarDescriptor {
    // Unique across sources ("eventkit:…", "google:<account>:<calendar>"); what the selection keeps.
    QString id;
    CalendarProviderKind provider = CalendarProviderKind::systemCalendar;
    QString providerCalendarID;
    QString title;
    std::optional<QString> accountName;
    std::optional<QString> accountID;
    // "#RRGGBB", upper-case hexadecimal.
    std::optional<QString> colorHex;
    bool isPrimary = false;

    QJsonObject toJson() const;
    // Throws DecodingError when a required member is missing or of the wrong type.
    static CalendarDescriptor fromJson(const QJsonValue &value);

    bool operator==(const CalendarDescriptor &) const = default;
};

size_t qHash(const CalendarDescriptor &descriptor, size_t seed = 0);

// One connected Google account.
struct GoogleAccountInfo {
    QString id;
    QString email;

    bool operator==(const GoogleAccountInfo &) const = default;
};

size_t qHash(const GoogleAccountInfo &account, size_t seed = 0);

} // namespace velmo
