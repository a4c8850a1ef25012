#pragma once

#include "Models/BreakModels.h"
#include "Models/CalendarModels.h"
#include "Models/CharacterTheme.h"
#include "Models/Meeting.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace velmo {

// Every setting the user makes. The settings file holds all of them but the
// Google client secret, which lives in the secret store.
struct AppSettings {
    bool systemCalendarEnabled = false;
    bool googleEnabled = false;
    // The user's own OAuth client; when not blank it wins over a configured one.
    QString googleClientID;
    QString googleClientSecret;
    QSet<QString> selectedCalendarIDs;
    QSet<CalendarProviderKind> initializedProviders;
    QSet<QString> initializedGoogleAccountIDs;
    ReminderRule defaultCalendarReminderRule = ReminderRule::beforeAndAtStart(60);
    bool skipAllDayEvents = true;
    // The coordinator syncs at most every 30 seconds whatever is stored here.
    double syncIntervalSeconds = 120;
    CharacterTheme characterTheme = CharacterTheme::velmo;
    BreakSettings breakSettings;
    bool showBreaksInUpcomingList = false;
    bool automaticallyCheckForUpdates = true;
    // Empty when the settings name no release feed.
    QString updateFeedURL;

    // A sync interval read from a file is cut to this, so that a timer can hold it.
    static constexpr double maximumSyncIntervalSeconds = 24 * 3600;

    bool operator==(const AppSettings &) const = default;

    // The settings file's form: never the client secret, never the old overlay style.
    QJsonObject toJson() const;

    struct Decoded;
    // Every key is optional; a present key of the wrong type throws
    // DecodingError. A file without "characterTheme" takes the theme from an
    // older file's "overlayStyle".
    static Decoded fromJson(const QJsonObject &object);
};

struct AppSettings::Decoded {
    // googleClientSecret is left empty: a secret never comes from the file here.
    AppSettings settings;
    // The "googleClientSecret" of a file written by an older version.
    std::optional<QString> legacyClientSecret;
};

} // namespace velmo
