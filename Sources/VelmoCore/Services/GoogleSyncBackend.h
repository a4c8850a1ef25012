#pragma once

#include "Calendar/GoogleCalendarProvider.h"
#include "Calendar/GoogleOAuthClient.h"
#include "Calendar/GoogleOAuthCredentialsResolver.h"
#include "Models/CalendarModels.h"
#include "Models/Meeting.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmo {

class SettingsStore;

// The OAuth client that counts at this moment: the settings' own, else the
// one in app-info.json, else the environment's. Read afresh at every call.
struct GoogleCredentialsSource {
    std::shared_ptr<SettingsStore> settingsStore;
    std::function<std::optional<QJsonObject>()> infoDictionary;
    QProcessEnvironment environment;

    // Over the application's app-info.json and the process environment.
    static GoogleCredentialsSource forApplication(std::shared_ptr<SettingsStore> settingsStore);
    ResolvedGoogleOAuthCredentials resolve() const;
};

// What the sync coordinator needs of Google: the connected accounts, their
// calendars and events with each account's failures beside the results, and
// signing accounts in and out. Main thread only.
class GoogleSyncBackend {
public:
    virtual ~GoogleSyncBackend() = default;

    // Reads the stored accounts where waiting on the keyring holds up
    // nothing; connectedAccounts() answers from what it read. Never throws.
    virtual QCoro::Task<void> loadAccounts() { co_return; }
    // One per stored token bundle, in store order; empty when the store cannot be read.
    virtual QList<GoogleAccountInfo> connectedAccounts() const = 0;
    virtual QCoro::Task<GoogleCalendarsResult> fetchCalendarsWithErrors() = 0;
    virtual QCoro::Task<GoogleMeetingsResult> fetchMeetingsWithErrors(
        QDateTime from, QDateTime to, QSet<QString> calendarIDs, ReminderRule reminderRule, bool skipAllDay,
        std::optional<QList<CalendarDescriptor>> prefetchedCalendars) = 0;
    // The browser sign-in; the new account's tokens are stored when it returns.
    // Throws GoogleAuthError or the token store's error.
    virtual QCoro::Task<void> signIn(QString clientID, QString clientSecret) = 0;
    // Ends a sign-in still waiting and removes the account's tokens, or every
    // account's without one. Throws the token store's error.
    virtual void signOut(std::optional<QString> accountID) = 0;

protected:
    GoogleSyncBackend() = default;
    GoogleSyncBackend(const GoogleSyncBackend &) = delete;
    GoogleSyncBackend &operator=(const GoogleSyncBackend &) = delete;
};

// Google's addresses; tests point them at a loopback fake.
struct GoogleSyncEndpoints {
    GoogleOAuthEndpoints oauth = GoogleOAuthEndpoints::google();
    GoogleCalendarProvider::Options calendar;
};

// The real one: Google's OAuth sign-in and the Calendar REST API.
class OAuthGoogleSyncBackend final : public GoogleSyncBackend {
public:
    OAuthGoogleSyncBackend(std::shared_ptr<OAuthTokenStore> tokenStore, std::shared_ptr<HTTPClient> httpClient,
                           std::shared_ptr<UrlOpener> urlOpener, std::shared_ptr<const Clock> clock,
                           std::shared_ptr<SettingsStore> settingsStore,
                           GoogleSyncEndpoints endpoints = GoogleSyncEndpoints());

    GoogleOAuthClient &oauthClient() { return m_oauthClient; }
    GoogleCalendarProvider &provider() { return m_provider; }

    QCoro::Task<void> loadAccounts() override;
    QList<GoogleAccountInfo> connectedAccounts() const override;
    QCoro::Task<GoogleCalendarsResult> fetchCalendarsWithErrors() override;
    QCoro::Task<GoogleMeetingsResult> fetchMeetingsWithErrors(
        QDateTime from, QDateTime to, QSet<QString> calendarIDs, ReminderRule reminderRule, bool skipAllDay,
        std::optional<QList<CalendarDescriptor>> prefetchedCalendars) override;
    QCoro::Task<void> signIn(QString clientID, QString clientSecret) override;
    void signOut(std::optional<QString> accountID) override;

private:
    GoogleOAuthClient m_oauthClient;
    GoogleCalendarProvider m_provider;
};

} // namespace velmo
