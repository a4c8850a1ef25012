#pragma once

#include "Models/AppSettings.h"
#include "Models/CalendarModels.h"
#include "Models/CalendarProvider.h"
#include "Models/Meeting.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velmo {

class GoogleOAuthClient;
class HTTPClient;
struct HTTPResult;

// One failure of a Google pass, kept beside the results: the account (or the
// calendar's account) it belongs to and the failure as it was raised.
struct GoogleCalendarErrorEntry {
    GoogleAccountInfo account;
    std::exception_ptr error;

    // The failure's user-facing text.
    QString description() const;
};

struct GoogleCalendarsResult {
    QList<CalendarDescriptor> calendars;
    QList<GoogleCalendarErrorEntry> errors;
};

struct GoogleMeetingsResult {
    QList<Meeting> meetings;
    QList<GoogleCalendarErrorEntry> errors;
};

// Google Calendar as a calendar source: the calendars of every connected
// account and the events of the selected ones, read (never written) through
// the REST API with each account's access token.
class GoogleCalendarProvider : public CalendarProvider {
public:
    // The current settings, read again before every request: the OAuth
    // client that refreshes tokens is resolved from them (then app-info.json,
    // then the environment), so a client changed in the settings counts at once.
    using SettingsProvider = std::function<AppSettings()>;

    struct Options {
        // Google's REST host; tests point it at a loopback server.
        QUrl endpoint = defaultEndpoint();
        // The zone all-day events are placed in; the system's when unset.
        std::optional<QTimeZone> timeZone;
    };

    GoogleCalendarProvider(GoogleOAuthClient &oauthClient, std::shared_ptr<HTTPClient> httpClient,
                           SettingsProvider settingsProvider, Options options);
    GoogleCalendarProvider(GoogleOAuthClient &oauthClient, std::shared_ptr<HTTPClient> httpClient,
                           SettingsProvider settingsProvider)
        : GoogleCalendarProvider(oauthClient, std::move(httpClient), std::move(settingsProvider), Options{}) {}

    static QUrl defaultEndpoint();
    // A reply is followed through at most this many pages.
    static constexpr int maxPages = 50;

    CalendarProviderKind kind() const override { return CalendarProviderKind::google; }

    // One per stored token bundle, in store order; empty when the store
    // cannot be read.
    QList<GoogleAccountInfo> connectedAccounts() const;

    // "google:<account>:<calendar>", or "google:<calendar>" without an account.
    static QString descriptorID(const QString &calendarID, const std::optional<QString> &accountID);

    // Never throw: each account's failure is an error entry.
    QCoro::Task<GoogleCalendarsResult> fetchCalendarsWithErrors();
    QCoro::Task<GoogleMeetingsResult> fetchMeetingsWithErrors(QDateTime from, QDateTime to, QSet<QString> calendarIDs,
                                                              ReminderRule reminderRule, bool skipAllDay,
                                                              std::optional<QList<CalendarDescriptor>> prefetchedCalendars);

    // Throw the first failure only when nothing at all was found.
    QCoro::Task<QList<CalendarDescriptor>> fetchCalendars() override;
    QCoro::Task<QList<Meeting>> fetchMeetings(QDateTime from, QDateTime to, QSet<QString> calendarIDs,
                                              ReminderRule reminderRule, bool skipAllDay) override;

private:
    QCoro::Task<QList<CalendarDescriptor>> fetchAccountCalendars(GoogleAccountInfo account);
    QCoro::Task<QList<Meeting>> fetchCalendarMeetings(CalendarDescriptor calendar, QString accountID, QString timeMin,
                                                      QString timeMax, ReminderRule reminderRule, bool skipAllDay);
    QCoro::Task<QByteArray> authorizedGET(QUrl url, QString accountID);
    QCoro::Task<HTTPResult> performGET(QUrl url, QString accessToken);
    QUrl apiURL(const QString &path, const QString &query, const std::optional<QString> &pageToken) const;

    GoogleOAuthClient &m_oauthClient;
    std::shared_ptr<HTTPClient> m_httpClient;
    SettingsProvider m_settingsProvider;
    Options m_options;
};

} // namespace velmo
