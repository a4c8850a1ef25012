/*
 * Resolves which Google OAuth client applies, and implements the sync backend on top of an OAuth
 * client and a calendar provider. Sign-in, sign-out and token loading go to the OAuth client,
 * while accounts, calendars and meetings come from the provider, which is handed that same client
 * at construction.
 */
#include "Services/GoogleSyncBackend.h"

#include "Platform/AppBundle.h"
#include "Services/SettingsStore.h"

namespace velmo {

GoogleCredentialsSource GoogleCredentialsSource::forApplication(std::shared_ptr<SettingsStore> settingsStore)
{
    // The environment is copied once here, whereas app-info.json is looked up through the callback
    // at each resolve().
    return {std::move(settingsStore), [] { return AppBundle::mainInfoDictionary(); },
            QProcessEnvironment::systemEnvironment()};
}

ResolvedGoogleOAuthCredentials GoogleCredentialsSource::resolve() const
{
    // An unset infoDictionary counts as no dictionary, since calling an empty std::function would
    // throw. settingsStore has no such check and must be set.
    return GoogleOAuthCredentialsResolver::resolve(settingsStore->settings(),
                                                   infoDictionary ? infoDictionary() : std::nullopt, environment);
}

// m_oauthClient must stay declared before m_provider, because members are built in declaration
// order and the provider takes the client. For the same reason httpClient is copied into the first
// and moved only into the second.
OAuthGoogleSyncBackend::OAuthGoogleSyncBackend(std::shared_ptr<OAuthTokenStore> tokenStore,
                                               std::shared_ptr<HTTPClient> httpClient,
                                               std::shared_ptr<UrlOpener> urlOpener,
                                               std::shared_ptr<const Clock> clock,
                                               std::shared_ptr<SettingsStore> settingsStore,
                                               GoogleSyncEndpoints endpoints)
    : m_oauthClient(std::move(tokenStore), httpClient, std::move(urlOpener), std::move(clock),
                    std::move(endpoints.oauth)),
      m_provider(
          m_oauthClient, std::move(httpClient),
          // The client identifier and secret are read afresh for every request.
          [settingsStore = std::move(settingsStore)] { return settingsStore->settings(); },
          std::move(endpoints.calendar))
{
}

QCoro::Task<void> OAuthGoogleSyncBackend::loadAccounts()
{
    return m_oauthClient.loadTokens();
}

QList<GoogleAccountInfo> OAuthGoogleSyncBackend::connectedAccounts() const
{
    return m_provider.connectedAccounts();
}

QCoro::Task<GoogleCalendarsResult> OAuthGoogleSyncBackend::fetchCalendarsWithErrors()
{
    return m_provider.fetchCalendarsWithErrors();
}

QCoro::Task<GoogleMeetingsResult> OAuthGoogleSyncBackend::fetchMeetingsWithErrors(
    QDateTime from, QDateTime to, QSet<QString> calendarIDs, ReminderRule reminderRule, bool skipAllDay,
    std::optional<QList<CalendarDescriptor>> prefetchedCalendars)
{
    return m_provider.fetchMeetingsWithErrors(std::move(from), std::move(to), std::move(calendarIDs),
                                              std::move(reminderRule), skipAllDay, std::move(prefetchedCalendars));
}

QCoro::Task<void> OAuthGoogleSyncBackend::signIn(QString clientID, QString clientSecret)
{
    // A failed sign-in is rethrown by this co_await and reaches whoever awaits the returned task.
    co_await m_oauthClient.signIn(std::move(clientID), std::move(clientSecret));
}

void OAuthGoogleSyncBackend::signOut(std::optional<QString> accountID)
{
    m_oauthClient.signOut(accountID);
}

} // namespace velmo
