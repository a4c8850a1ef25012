/*
 * Reads the calendars and meetings of all connected Google accounts through the Calendar web API.
 * A fetch goes account by account or calendar by calendar, follows the reply's pages, and sends
 * each page request through authorizedGET(), which adds the token and turns bad statuses into
 * exceptions. The WithErrors methods catch a failure per account or calendar and return it beside
 * what did load, so one broken account does not hide the rest. The plain methods wrap them and
 * throw only when nothing loaded.
 */
#include "Calendar/GoogleCalendarProvider.h"

#include "Calendar/GoogleCalendarWire.h"
#include "Calendar/GoogleEventMapping.h"
#include "Calendar/GoogleOAuthClient.h"
#include "Calendar/GoogleOAuthCredentialsResolver.h"
#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"
#include "Models/VelmoError.h"
#include "Network/HTTPClient.h"
#include "Platform/AppBundle.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace velmo {

namespace {

// Stands in for the e-mail address in an error entry when neither the connected accounts nor the
// calendar give one.
const QString fallbackAccountEmail = QStringLiteral("Google Account");
const QString defaultErrorMessage = QStringLiteral("Request failed");

// Only ASCII letters, digits and "-._~" stay; everything else is written as
// %XX of its UTF-8 bytes ("@" is %40, "#" is %23).
QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString apiErrorMessage(const QByteArray &body)
{
    // An error body need not be the expected JSON, for example when a proxy answers. The decoding
    // failure is dropped so that the caller still reports the HTTP status, with the default
    // message.
    try {
        const auto envelope = GoogleAPIErrorEnvelope::decode(body);
        if (envelope.error && envelope.error->message)
            return *envelope.error->message;
    } catch (const DecodingError &) {
    }
    return defaultErrorMessage;
}

CalendarDescriptor descriptorFor(const GoogleCalendarListItem &item, const GoogleAccountInfo &account)
{
    CalendarDescriptor descriptor;
    descriptor.id = GoogleCalendarProvider::descriptorID(item.id, account.id);
    descriptor.provider = CalendarProviderKind::google;
    descriptor.providerCalendarID = item.id;
    // The name the user gave the calendar wins over the calendar's own title; the ID is the last
    // resort, so the title is never missing.
    descriptor.title = item.summaryOverride.value_or(item.summary.value_or(item.id));
    descriptor.accountName = account.email;
    descriptor.accountID = account.id;
    descriptor.colorHex = item.backgroundColor;
    descriptor.isPrimary = item.primary.value_or(false);
    return descriptor;
}

// Primary first, then by title ignoring case in the user's locale; equal
// titles keep the reply's order.
void sortCalendars(QList<CalendarDescriptor> &calendars)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(calendars.begin(), calendars.end(), [&](const CalendarDescriptor &a, const CalendarDescriptor &b) {
        // The primary flag decides only when the two differ; otherwise the titles do, which keeps
        // the order consistent for the sort.
        if (a.isPrimary != b.isPrimary)
            return a.isPrimary;
        return collator.compare(a.title, b.title) < 0;
    });
}

// Partial success counts as success: the first error is rethrown only when there are no items at
// all, and the other errors are dropped. An empty list without errors is a valid answer and is
// returned as such.
template <typename Result>
Result firstOrThrow(Result items, const QList<GoogleCalendarErrorEntry> &errors)
{
    if (items.isEmpty() && !errors.isEmpty())
        std::rethrow_exception(errors.first().error);
    return items;
}

} // namespace

QString GoogleCalendarErrorEntry::description() const
{
    return failureDescription(error, defaultErrorMessage);
}

GoogleCalendarProvider::GoogleCalendarProvider(GoogleOAuthClient &oauthClient, std::shared_ptr<HTTPClient> httpClient,
                                               SettingsProvider settingsProvider, Options options)
    : m_oauthClient(oauthClient), m_httpClient(std::move(httpClient)),
      m_settingsProvider(std::move(settingsProvider)), m_options(std::move(options))
{
}

QUrl GoogleCalendarProvider::defaultEndpoint()
{
    return QUrl(QStringLiteral("https://www.googleapis.com"));
}

QList<GoogleAccountInfo> GoogleCalendarProvider::connectedAccounts() const
{
    QList<GoogleAccountInfo> accounts;
    for (const OAuthTokenBundle &bundle : m_oauthClient.allTokens())
        accounts.append({bundle.accountID(), bundle.displayEmail()});
    return accounts;
}

QString GoogleCalendarProvider::descriptorID(const QString &calendarID, const std::optional<QString> &accountID)
{
    // The account is part of the ID because two accounts can list the same calendar. Calendar
    // "team" in account "a1" gives "google:a1:team"; without an account, or with an empty one, it
    // gives "google:team".
    if (accountID && !accountID->isEmpty())
        return QStringLiteral("google:") + *accountID + QLatin1Char(':') + calendarID;
    return QStringLiteral("google:") + calendarID;
}

QUrl GoogleCalendarProvider::apiURL(const QString &path, const QString &query,
                                    const std::optional<QString> &pageToken) const
{
    QString text = m_options.endpoint.toString(QUrl::FullyEncoded);
    // The path brings its own leading slash, so one at the end of the endpoint would be doubled.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    text += path + QLatin1Char('?') + query;
    if (pageToken)
        text += QStringLiteral("&pageToken=") + encodeComponent(*pageToken);
    // Strict parsing gives an invalid URL for malformed text instead of repairing it. Path and
    // query must therefore arrive already encoded; only the page token is encoded here.
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

// The arguments are taken by value, so they live in the coroutine itself and stay valid while it
// is suspended.
QCoro::Task<HTTPResult> GoogleCalendarProvider::performGET(QUrl url, QString accessToken)
{
    HTTPRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = 60;
    request.setHeaderField("Authorization", "Bearer " + accessToken.toUtf8());
    HTTPResult result = co_await m_httpClient->data(std::move(request));
    // There is no HTTP status to report here, so -1 takes its place. authorizedGET() reads the
    // status code without a check and relies on this one.
    if (!result.response.isHTTP())
        throw GoogleAuthError::apiError(-1, QStringLiteral("Invalid HTTP response"));
    co_return result;
}

QCoro::Task<QByteArray> GoogleCalendarProvider::authorizedGET(QUrl url, QString accountID)
{
    // Resolved again for each request, so changed client settings apply from the next request on.
    const ResolvedGoogleOAuthCredentials credentials = GoogleOAuthCredentialsResolver::resolve(
        m_settingsProvider(), AppBundle::mainInfoDictionary(), QProcessEnvironment::systemEnvironment());
    QString token = co_await m_oauthClient.validAccessToken(accountID, credentials.clientID,
                                                            credentials.clientSecret, false);
    HTTPResult result = co_await performGET(url, token);
    if (*result.response.statusCode == 401) {
        // The server no longer takes the token: refresh it and try once more.
        token = co_await m_oauthClient.validAccessToken(accountID, credentials.clientID, credentials.clientSecret,
                                                        true);
        // There is no third try: a second 401 falls through to the status check and is thrown like
        // any other failure.
        result = co_await performGET(url, token);
    }
    const int status = *result.response.statusCode;
    // Anything outside 200 to 299 is an error, so a redirect status that gets this far is one too.
    if (status < 200 || status > 299)
        throw GoogleAuthError::apiError(status, apiErrorMessage(result.data));
    co_return result.data;
}

QCoro::Task<QList<CalendarDescriptor>> GoogleCalendarProvider::fetchAccountCalendars(GoogleAccountInfo account)
{
    QList<CalendarDescriptor> calendars;
    std::optional<QString> pageToken;
    // The page limit ends the loop even if the server keeps handing out page tokens. An exception
    // on a later page discards the pages already read, as the list is local to this call.
    for (int page = 0; page < maxPages; ++page) {
        const QByteArray body = co_await authorizedGET(
            apiURL(QStringLiteral("/calendar/v3/users/me/calendarList"), QStringLiteral("minAccessRole=reader"),
                   pageToken),
            account.id);
        const auto reply = GoogleCalendarListResponse::decode(body);
        for (const GoogleCalendarListItem &item : reply.items)
            calendars.append(descriptorFor(item, account));
        pageToken = reply.nextPageToken;
        // An empty token means the last page, just like a missing one.
        if (!pageToken || pageToken->isEmpty())
            break;
    }
    // Sorts one account's calendars only. The caller appends the accounts one after another, so
    // each primary calendar leads its own account's group, not the whole list.
    sortCalendars(calendars);
    co_return calendars;
}

QCoro::Task<GoogleCalendarsResult> GoogleCalendarProvider::fetchCalendarsWithErrors()
{
    GoogleCalendarsResult result;
    for (const GoogleAccountInfo &account : connectedAccounts()) {
        try {
            result.calendars.append(co_await fetchAccountCalendars(account));
        } catch (...) {
            // The exception is stored as it was thrown, so that firstOrThrow() can rethrow it with
            // its own type. The loop then goes on to the next account.
            result.errors.append({account, std::current_exception()});
        }
    }
    co_return result;
}

QCoro::Task<QList<Meeting>> GoogleCalendarProvider::fetchCalendarMeetings(CalendarDescriptor calendar,
                                                                          QString accountID, QString timeMin,
                                                                          QString timeMax, ReminderRule reminderRule,
                                                                          bool skipAllDay)
{
    // Calendar IDs often hold "@" or "#"; a bare "#" would start the URL's fragment and cut off
    // the rest of the path and the query.
    const QString path = QStringLiteral("/calendar/v3/calendars/") + encodeComponent(calendar.providerCalendarID)
        + QStringLiteral("/events");
    // singleEvents=true makes the server return each occurrence of a recurring event on its own,
    // and ordering by startTime is allowed only with it. The two times are inserted unencoded, so
    // they must already be fit for a query.
    const QString query = QStringLiteral("singleEvents=true&orderBy=startTime&timeMin=%1&timeMax=%2&maxResults=250")
                              .arg(timeMin, timeMax);
    const QTimeZone zone = m_options.timeZone.value_or(QTimeZone::systemTimeZone());
    QList<Meeting> meetings;
    std::optional<QString> pageToken;
    for (int page = 0; page < maxPages; ++page) {
        const QUrl url = apiURL(path, query, pageToken);
        if (!url.isValid())
            co_return meetings;
        const auto reply = GoogleEventsListResponse::decode(co_await authorizedGET(url, accountID));
        for (const GoogleEventItem &item : reply.items) {
            // An event for which the mapping gives no value is left out without an error.
            if (auto meeting = GoogleEventMapping::mapEvent(item, calendar, reminderRule, skipAllDay, zone))
                meetings.append(std::move(*meeting));
        }
        pageToken = reply.nextPageToken;
        if (!pageToken || pageToken->isEmpty())
            break;
    }
    co_return meetings;
}

QCoro::Task<GoogleMeetingsResult> GoogleCalendarProvider::fetchMeetingsWithErrors(
    QDateTime from, QDateTime to, QSet<QString> calendarIDs, ReminderRule reminderRule, bool skipAllDay,
    std::optional<QList<CalendarDescriptor>> prefetchedCalendars)
{
    GoogleMeetingsResult result;
    const QList<GoogleAccountInfo> accounts = connectedAccounts();
    if (accounts.isEmpty())
        co_return result;

    QList<CalendarDescriptor> calendars;
    // Calendars handed in save the list requests, and then no listing errors can arise. Otherwise
    // the errors of accounts that could not be listed go into the result beside those of the
    // meeting requests below.
    if (prefetchedCalendars) {
        calendars = std::move(*prefetchedCalendars);
    } else {
        GoogleCalendarsResult listed = co_await fetchCalendarsWithErrors();
        calendars = std::move(listed.calendars);
        result.errors = std::move(listed.errors);
    }
    // Selections saved before accounts were told apart name the calendar alone.
    calendars.removeIf([&](const CalendarDescriptor &c) {
        // Either form of the ID keeps a calendar: "google:a1:team" selects it in account a1 only,
        // "google:team" in every account that lists it.
        return !calendarIDs.contains(c.id) && !calendarIDs.contains(descriptorID(c.providerCalendarID, std::nullopt));
    });
    // The result may still carry listing errors here, so an empty selection does not hide a failed
    // account.
    if (calendars.isEmpty())
        co_return result;

    const QString timeMin = json::encodeDate(from);
    const QString timeMax = json::encodeDate(to);
    QHash<QString, GoogleAccountInfo> accountsByID;
    for (const GoogleAccountInfo &account : accounts)
        accountsByID.insert(account.id, account);

    QSet<QUuid> seen;
    for (const CalendarDescriptor &calendar : std::as_const(calendars)) {
        // A calendar without an account is read with the first one; the early return above
        // guarantees that there is one.
        const QString accountID = calendar.accountID.value_or(accounts.first().id);
        // A prefetched calendar can name an account that is no longer connected. The entry is then
        // made up from the calendar's own data; it serves only to label an error.
        const GoogleAccountInfo account = accountsByID.value(
            accountID, GoogleAccountInfo{accountID, calendar.accountName.value_or(fallbackAccountEmail)});
        try {
            const QList<Meeting> meetings = co_await fetchCalendarMeetings(calendar, accountID, timeMin, timeMax,
                                                                           reminderRule, skipAllDay);
            // A calendar shared by two accounts gives the same meetings twice; the first wins.
            for (const Meeting &meeting : meetings) {
                if (!seen.contains(meeting.id)) {
                    seen.insert(meeting.id);
                    result.meetings.append(meeting);
                }
            }
        } catch (...) {
            // Caught per calendar, so the meetings of the other calendars are kept.
            result.errors.append({account, std::current_exception()});
        }
    }
    // The meetings arrive grouped by calendar and are merged into one timeline here. The stable
    // sort leaves meetings with the same start in the order of their calendars.
    std::stable_sort(result.meetings.begin(), result.meetings.end(),
                     [](const Meeting &a, const Meeting &b) { return a.startTime < b.startTime; });
    co_return result;
}

QCoro::Task<QList<CalendarDescriptor>> GoogleCalendarProvider::fetchCalendars()
{
    GoogleCalendarsResult result = co_await fetchCalendarsWithErrors();
    // Only the calendars are moved out of the result, so the errors can still be read in the same
    // call.
    co_return firstOrThrow(std::move(result.calendars), result.errors);
}

QCoro::Task<QList<Meeting>> GoogleCalendarProvider::fetchMeetings(QDateTime from, QDateTime to,
                                                                  QSet<QString> calendarIDs,
                                                                  ReminderRule reminderRule, bool skipAllDay)
{
    // Without prefetched calendars the accounts are listed first, so a listing failure can also be
    // the error thrown below.
    GoogleMeetingsResult result = co_await fetchMeetingsWithErrors(std::move(from), std::move(to),
                                                                   std::move(calendarIDs), std::move(reminderRule),
                                                                   skipAllDay, std::nullopt);
    co_return firstOrThrow(std::move(result.meetings), result.errors);
}

} // namespace velmo
