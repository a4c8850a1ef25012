/*
 * Tests the Google calendar provider against a loopback HTTP server that plays both the token
 * endpoint and the calendar API. A test connects accounts by storing tokens, registers replies by
 * path, calls the provider and then checks the result together with the requests the server
 * recorded. The provider's own traffic passes through a recording client on its way to the
 * network, while the OAuth client uses the network client directly. Time comes from a manual
 * clock, so tokens expire only relative to a fixed moment. Replies and handlers must be in place
 * before the call under test.
 */
#include "Calendar/GoogleCalendarProvider.h"
#include "Calendar/GoogleOAuthClient.h"
#include "Network/NetworkHttpClient.h"

#include "AsyncTest.h"
#include "InMemoryTokenStore.h"
#include "LoopbackHTTPServer.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::await;
using velmo::test::FakeResponse;
using velmo::test::LoopbackHTTPServer;
using velmo::test::RecordedRequest;

namespace {

const QString calendarListPath = QStringLiteral("/calendar/v3/users/me/calendarList");
const QDateTime now(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
// The 750 ms are deliberate: the expected query below has timeMin=08:45:00Z, so the provider has
// to drop the fraction.
const QDateTime windowStart(QDate(2025, 3, 4), QTime(8, 45, 0, 750), QTimeZone::utc());
const QDateTime windowEnd(QDate(2025, 3, 6), QTime(8, 45), QTimeZone::utc());

// Takes the ID already percent-encoded, so that a test spells out the encoding it expects instead
// of computing it the way the provider might.
QString eventsPath(const QString &encodedCalendarID)
{
    return QStringLiteral("/calendar/v3/calendars/") + encodedCalendarID + QStringLiteral("/events");
}

// Compared as part of the whole request target, so the order of the parameters and the form of the
// times count as well as their values.
QByteArray eventsQuery()
{
    return "?singleEvents=true&orderBy=startTime&timeMin=2025-03-04T08:45:00Z&timeMax=2025-03-06T08:45:00Z"
           "&maxResults=250";
}

// Without a summary the ID doubles as the title, which lets tests name the events they expect by
// ID.
QJsonObject event(const QString &id, const QString &start, const QString &summary = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("summary"), summary.isEmpty() ? id : summary},
            {QStringLiteral("start"), QJsonObject{{QStringLiteral("dateTime"), start}}}};
}

// The token is left out when empty, as a reply without nextPageToken is what marks the last page.
FakeResponse page(const QJsonArray &items, const QString &nextPageToken = {})
{
    QJsonObject reply{{QStringLiteral("items"), items}};
    if (!nextPageToken.isEmpty())
        reply.insert(QStringLiteral("nextPageToken"), nextPageToken);
    return FakeResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

CalendarDescriptor calendar(const QString &calendarID, std::optional<QString> accountID,
                            std::optional<QString> accountName = std::nullopt)
{
    CalendarDescriptor c;
    c.id = GoogleCalendarProvider::descriptorID(calendarID, accountID);
    c.provider = CalendarProviderKind::google;
    c.providerCalendarID = calendarID;
    c.title = QStringLiteral("Title of ") + calendarID;
    // Moved from last, because the ID above is built from the same argument.
    c.accountID = std::move(accountID);
    c.accountName = std::move(accountName);
    return c;
}

// Flattens errors to "email: description", so one comparison covers the account, the text and the
// order.
QStringList lines(const QList<GoogleCalendarErrorEntry> &errors)
{
    QStringList out;
    for (const auto &entry : errors)
        out.append(entry.account.email + QStringLiteral(": ") + entry.description());
    return out;
}

QStringList titles(const QList<Meeting> &meetings)
{
    QStringList out;
    for (const Meeting &m : meetings)
        out.append(m.title);
    return out;
}

// Passes requests on to the network and keeps them as the provider built them.
class RecordingHTTPClient final : public HTTPClient {
public:
    explicit RecordingHTTPClient(std::shared_ptr<HTTPClient> inner) : m_inner(std::move(inner)) {}

    QCoro::Task<HTTPResult> data(HTTPRequest request) override
    {
        // Copied before the request is moved on to the inner client. The copy also shows fields
        // that never reach the wire, such as the timeout.
        sent.append(request);
        HTTPResult result = co_await m_inner->data(std::move(request));
        // The exchange itself has taken place by now; just the status is removed, so the provider
        // sees a body without one.
        if (dropStatus)
            result.response.statusCode.reset();
        co_return result;
    }

    QList<HTTPRequest> sent;
    bool dropStatus = false; // answer as something that is no HTTP response

private:
    std::shared_ptr<HTTPClient> m_inner;
};

// Each test gets a new server, token store and provider, so neither tokens nor recorded requests
// carry over from one test to another.
class GoogleCalendarProviderTest : public ::testing::Test {
protected:
    GoogleCalendarProviderTest()
    {
        // Numbers the tokens it issues, fresh-1, fresh-2 and so on, so a test can tell which
        // refresh a request's token came from.
        google.on(QStringLiteral("/token"), [this](const RecordedRequest &) {
            ++refreshes;
            return FakeResponse::json(
                QStringLiteral(R"({"access_token":"fresh-%1","expires_in":3600})").arg(refreshes).toUtf8());
        });
    }

    // The token is valid for an hour past the clock's fixed time, so a refresh in these tests is
    // the result of a refusal and not of expiry. The refresh token is derived from the access
    // token, which shows later whose was sent.
    void connect(const QString &email, const QString &accessToken)
    {
        store->saveTokens({accessToken, QStringLiteral("refresh-") + accessToken, now.addSecs(3600), email});
    }

    // Serves `path` by the account whose token the request carries.
    void serveByToken(const QString &path, QHash<QByteArray, FakeResponse> replies)
    {
        google.on(path, [replies](const RecordedRequest &request) {
            // Dropping the 7 characters of "Bearer " leaves the token. One that is not in the
            // table gets status 418 with an empty object, which is the 418 some tests expect as an
            // error.
            return replies.value(request.header("Authorization").mid(7), FakeResponse::json("{}", 418));
        });
    }

    // Leaves out the token requests, so that counts and positions refer to calendar traffic alone.
    QList<RecordedRequest> apiRequests() const
    {
        QList<RecordedRequest> out;
        for (const auto &request : google.requests) {
            if (request.path() != QStringLiteral("/token"))
                out.append(request);
        }
        return out;
    }

    // Runs the variant that returns errors beside the meetings. A prefetched list is used as
    // given; with nullopt the provider lists the calendars itself.
    GoogleMeetingsResult meetings(QSet<QString> selected, std::optional<QList<CalendarDescriptor>> prefetched)
    {
        return await(provider.fetchMeetingsWithErrors(windowStart, windowEnd, std::move(selected),
                                                      ReminderRule::beforeStart(60), false, std::move(prefetched)));
    }

    // Members are initialised in the order written here. The server comes first because the OAuth
    // endpoints and the provider's options take their URLs from it, and the provider comes last
    // because it uses the OAuth client and the recorder.
    LoopbackHTTPServer google;
    int refreshes = 0;
    std::shared_ptr<InMemoryTokenStore> store = std::make_shared<InMemoryTokenStore>();
    std::shared_ptr<HTTPClient> http = std::make_shared<NetworkHttpClient>();
    GoogleOAuthClient oauth{store, http, std::make_shared<RecordingUrlOpener>(), std::make_shared<ManualClock>(now),
                            GoogleOAuthEndpoints{QUrl(QStringLiteral("https://accounts.example.test/auth")),
                                                 google.url(QStringLiteral("/token")),
                                                 google.url(QStringLiteral("/userinfo"))}};
    // Wraps the same network client the OAuth client holds, so token refreshes do not show up in
    // its list.
    std::shared_ptr<RecordingHTTPClient> recorder = std::make_shared<RecordingHTTPClient>(http);
    GoogleCalendarProvider provider{
        oauth, recorder, [] {
            AppSettings settings;
            // The spaces are intended: the refresh test expects the server to receive client-id
            // without them.
            settings.googleClientID = QStringLiteral(" client-id ");
            return settings;
        },
        GoogleCalendarProvider::Options{google.url(QStringLiteral("/")), QTimeZone("Europe/Berlin")}};
};

} // namespace

// Having no account is not an error: both the variants that return errors and those that throw
// give empty results, even for a calendar that is selected and passed in.
TEST_F(GoogleCalendarProviderTest, WithoutAccountsNothingIsAsked)
{
    const auto listed = await(provider.fetchCalendarsWithErrors());
    EXPECT_TRUE(listed.calendars.isEmpty());
    EXPECT_TRUE(listed.errors.isEmpty());
    const auto read = meetings({QStringLiteral("google:team")}, QList{calendar(QStringLiteral("team"), std::nullopt)});
    EXPECT_TRUE(read.meetings.isEmpty());
    EXPECT_TRUE(read.errors.isEmpty());
    EXPECT_TRUE(await(provider.fetchCalendars()).isEmpty());
    EXPECT_TRUE(await(provider.fetchMeetings(windowStart, windowEnd, {QStringLiteral("google:team")},
                                             ReminderRule::atStart(), false))
                    .isEmpty());
    // Neither the API nor the token endpoint was contacted.
    EXPECT_TRUE(google.requests.isEmpty());
}

// Covers paging, the fallbacks for titles, the normalising of account addresses and the order of
// the list, which can be judged only once both of Alice's pages are in.
TEST_F(GoogleCalendarProviderTest, ListsEveryAccountsCalendarsAcrossPagesPrimaryFirstThenByTitle)
{
    connect(QStringLiteral(" Alice@Example.com "), QStringLiteral("alice-token"));
    connect(QStringLiteral("bob@example.com"), QStringLiteral("bob-token"));
    google.on(calendarListPath, [](const RecordedRequest &request) {
        if (request.header("Authorization") == "Bearer bob-token")
            return page({QJsonObject{{QStringLiteral("id"), QStringLiteral("bob@example.com")},
                                     {QStringLiteral("summary"), QStringLiteral("aaa")}}});
        // No pageToken in the target means the first page. Its token has characters that are
        // special in a query, so it comes back intact only if the provider encodes it.
        if (!request.target.contains("pageToken"))
            return page({QJsonObject{{QStringLiteral("id"), QStringLiteral("zeta")}},
                         QJsonObject{{QStringLiteral("id"), QStringLiteral("team@group.calendar.google.com")},
                                     {QStringLiteral("summary"), QStringLiteral("Team")},
                                     {QStringLiteral("summaryOverride"), QStringLiteral("My Team")},
                                     {QStringLiteral("backgroundColor"), QStringLiteral("#9fe1e7")},
                                     {QStringLiteral("primary"), false}}},
                        QStringLiteral("p2+/="));
        // The primary calendar arrives on the second page under a title late in the alphabet, so
        // neither arrival nor title could put it first.
        return page({QJsonObject{{QStringLiteral("id"), QStringLiteral("holidays")}},
                     QJsonObject{{QStringLiteral("id"), QStringLiteral("alice@example.com")},
                                 {QStringLiteral("summary"), QStringLiteral("Zed primary")},
                                 {QStringLiteral("primary"), true}},
                     QJsonObject{{QStringLiteral("id"), QStringLiteral("b")}, {QStringLiteral("summary"), QStringLiteral("beta")}}});
    });

    const auto listed = await(provider.fetchCalendarsWithErrors());
    EXPECT_TRUE(listed.errors.isEmpty()) << lines(listed.errors).join('\n').toStdString();
    QStringList ids;
    for (const auto &c : listed.calendars)
        ids.append(c.id);
    // Alice's titles run Zed primary, beta, holidays, My Team, zeta. My Team after holidays shows
    // that case is ignored, since capitals would otherwise sort before small letters. Bob's
    // calendar is titled aaa and still comes last, so sorting stays within an account.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("google:alice@example.com:alice@example.com"),
                                QStringLiteral("google:alice@example.com:b"),
                                QStringLiteral("google:alice@example.com:holidays"),
                                QStringLiteral("google:alice@example.com:team@group.calendar.google.com"),
                                QStringLiteral("google:alice@example.com:zeta"),
                                QStringLiteral("google:bob@example.com:bob@example.com")}));
    CalendarDescriptor team;
    team.id = QStringLiteral("google:alice@example.com:team@group.calendar.google.com");
    team.provider = CalendarProviderKind::google;
    team.providerCalendarID = QStringLiteral("team@group.calendar.google.com");
    team.title = QStringLiteral("My Team");
    team.accountName = QStringLiteral("Alice@Example.com");
    team.accountID = QStringLiteral("alice@example.com");
    team.colorHex = QStringLiteral("#9fe1e7");
    // Compares the whole descriptor: summaryOverride wins over summary, and the fields not set
    // above must have their defaults.
    EXPECT_EQ(listed.calendars[3], team);
    // This entry had no summary, so its ID serves as the title.
    EXPECT_EQ(listed.calendars[2].title, QStringLiteral("holidays"));
    EXPECT_TRUE(listed.calendars[0].isPrimary);

    const auto requests = apiRequests();
    // Two pages for Alice and one for Bob. The positions checked below also fix that the accounts
    // are read one after the other.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].target, "/calendar/v3/users/me/calendarList?minAccessRole=reader");
    // The plus sign, slash and equals sign of the token have become %2B, %2F and %3D; a bare plus
    // could be read as a space.
    EXPECT_EQ(requests[1].target, "/calendar/v3/users/me/calendarList?minAccessRole=reader&pageToken=p2%2B%2F%3D");
    for (const auto &request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_TRUE(request.body.isEmpty());
    }
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer alice-token");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer alice-token");
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer bob-token");
    // Unexpired tokens are used as they are.
    EXPECT_EQ(refreshes, 0);
}

// Checks the event request down to its exact bytes, and that meetings are ordered by time across
// pages.
TEST_F(GoogleCalendarProviderTest, ReadsEventsOfTheSelectedCalendarsPageByPage)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    // Mixes characters that must be escaped in a path segment with ones that must not. The at
    // sign, the hash and the UTF-8 bytes of é are encoded; hyphen, dot, underscore and tilde stay.
    const QString awkwardID = QStringLiteral("team@group#1-._~é.calendar");
    const QString path = eventsPath(QStringLiteral("team%40group%231-._~%C3%A9.calendar"));
    google.on(path, [](const RecordedRequest &request) {
        // Served out of order, with an offset and a fraction of a second. The early event at
        // 10:00+01:00 is 09:00 UTC on the 4th, the middle one falls at 08:00:00.5 on the 5th and
        // the late one at 15:00 that day.
        if (!request.target.contains("pageToken"))
            return page({event(QStringLiteral("late"), QStringLiteral("2025-03-05T15:00:00Z")),
                         event(QStringLiteral("early"), QStringLiteral("2025-03-04T10:00:00+01:00"))},
                        QStringLiteral("tok/2"));
        return page({event(QStringLiteral("middle"), QStringLiteral("2025-03-05T08:00:00.5Z"))});
    });

    // The second calendar is in the list but not selected, so it must cause no request; the count
    // of two below would show one.
    const auto read = meetings({GoogleCalendarProvider::descriptorID(awkwardID, QStringLiteral("alice@example.com"))},
                               QList{calendar(awkwardID, QStringLiteral("alice@example.com")),
                                     calendar(QStringLiteral("unselected"), QStringLiteral("alice@example.com"))});
    EXPECT_TRUE(read.errors.isEmpty()) << lines(read.errors).join('\n').toStdString();
    EXPECT_EQ(titles(read.meetings), (QStringList{QStringLiteral("early"), QStringLiteral("middle"), QStringLiteral("late")}));
    // The meeting's source carries the calendar's title, not its ID.
    EXPECT_EQ(read.meetings.first().source, MeetingSource::calendar(QStringLiteral("Title of ") + awkwardID));
    EXPECT_EQ(read.meetings.first().reminderRule, ReminderRule::beforeStart(60));

    const auto requests = apiRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].target, path.toUtf8() + eventsQuery());
    // Following pages repeat the full query and add the token at the end.
    EXPECT_EQ(requests[1].target, path.toUtf8() + eventsQuery() + "&pageToken=tok%2F2");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer alice-token");
    EXPECT_EQ(requests[0].method, "GET");

    // Looks at the requests as built, because the server cannot see the timeout or the cache
    // policy, and the network layer may add headers of its own.
    ASSERT_EQ(recorder->sent.size(), 2);
    const HTTPRequest &built = recorder->sent[0];
    EXPECT_EQ(built.method, "GET");
    EXPECT_EQ(built.headerFields, (HTTPHeaderFields{{"Authorization", "Bearer alice-token"}}));
    EXPECT_TRUE(built.body.isEmpty());
    EXPECT_EQ(built.timeoutSeconds, 60);
    EXPECT_EQ(built.cachePolicy, HTTPRequest().cachePolicy);
}

// The server answers normally and the recorder removes the status, so the provider has to report
// the missing status itself, as code -1, rather than accept the body.
TEST_F(GoogleCalendarProviderTest, AnAnswerThatIsNoHTTPResponseIsAnError)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    google.on(calendarListPath, [](const RecordedRequest &) { return page({}); });
    recorder->dropStatus = true;
    const auto listed = await(provider.fetchCalendarsWithErrors());
    EXPECT_EQ(lines(listed.errors),
              QStringList{QStringLiteral("alice@example.com: Google Calendar API error (-1): Invalid HTTP response")});
}

// A server that keeps announcing another page must not hold the provider forever.
TEST_F(GoogleCalendarProviderTest, PagesEndAtABound)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    int served = 0;
    google.on(calendarListPath, [&](const RecordedRequest &) {
        ++served;
        // A new ID per page makes the number of calendars equal the number of pages kept.
        return page({QJsonObject{{QStringLiteral("id"), QStringLiteral("c%1").arg(served)}}}, QStringLiteral("again"));
    });
    const auto listed = await(provider.fetchCalendarsWithErrors());
    EXPECT_EQ(served, GoogleCalendarProvider::maxPages);
    EXPECT_EQ(listed.calendars.size(), GoogleCalendarProvider::maxPages);
    // Reaching the bound is not reported as an error; what was read up to then is returned.
    EXPECT_TRUE(listed.errors.isEmpty());
}

// By the clock the token is still valid, so the 401 is the sole reason to refresh. The request is
// then repeated, and the account's calendars appear as if nothing had happened.
TEST_F(GoogleCalendarProviderTest, RefreshesTheTokenOnceWhenTheServerRefusesIt)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("stale"));
    int served = 0;
    google.on(calendarListPath, [&](const RecordedRequest &request) {
        ++served;
        if (request.header("Authorization") == "Bearer stale")
            return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials"}})", 401);
        return page({QJsonObject{{QStringLiteral("id"), QStringLiteral("alice@example.com")}}});
    });

    const auto listed = await(provider.fetchCalendarsWithErrors());
    EXPECT_TRUE(listed.errors.isEmpty()) << lines(listed.errors).join('\n').toStdString();
    ASSERT_EQ(listed.calendars.size(), 1);
    // One refused request and one repeat with the new token.
    EXPECT_EQ(served, 2);
    EXPECT_EQ(refreshes, 1);
    const auto tokenRequests = google.requestsTo(QStringLiteral("/token"));
    ASSERT_EQ(tokenRequests.size(), 1);
    EXPECT_EQ(tokenRequests[0].form().queryItemValue(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
    EXPECT_EQ(tokenRequests[0].form().queryItemValue(QStringLiteral("refresh_token")), QStringLiteral("refresh-stale"));
    // Sent without the spaces that surround it in the settings.
    EXPECT_EQ(tokenRequests[0].form().queryItemValue(QStringLiteral("client_id")), QStringLiteral("client-id"));
    EXPECT_EQ(apiRequests().last().header("Authorization"), "Bearer fresh-1");
    // The new token is also saved, so later calls start with it instead of running into the
    // refusal again.
    EXPECT_EQ(store->loadTokens(QStringLiteral("alice@example.com"))->accessToken, QStringLiteral("fresh-1"));
}

// Here the server refuses the refreshed token as well. The provider must give up after one repeat,
// or it would go on refreshing without end.
TEST_F(GoogleCalendarProviderTest, ASecondRefusalIsTheErrorAndNoThirdRequestIsSent)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("stale"));
    // The first body has an error envelope whose message is passed on; the second is no JSON, so
    // the generic text takes its place.
    const std::pair<QByteArray, QString> cases[] = {
        {R"({"error":{"code":401,"message":"Login Required"}})", QStringLiteral("Login Required")},
        {"Unauthorized", QStringLiteral("Request failed")},
    };
    for (const auto &[body, message] : cases) {
        // Makes the counts below hold for one case at a time. The store is not reset, so the
        // second case starts with the token the first one obtained, which is refused just the
        // same.
        google.requests.clear();
        google.on(calendarListPath, [body](const RecordedRequest &) { return FakeResponse::json(body, 401); });
        const auto listed = await(provider.fetchCalendarsWithErrors());
        EXPECT_EQ(lines(listed.errors),
                  QStringList{QStringLiteral("alice@example.com: Google Calendar API error (401): ") + message});
        EXPECT_EQ(apiRequests().size(), 2);
        EXPECT_EQ(google.requestsTo(QStringLiteral("/token")).size(), 1);
    }
}

// The code in the error is the HTTP status and not the one in the body: the first case has 999
// there and still reports 403. The message comes from the envelope if it can be read, and is
// "Request failed" otherwise. The redirect status 302 counts as a failure too.
TEST_F(GoogleCalendarProviderTest, AFailedReplyReadsItsErrorEnvelope)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    const std::tuple<int, QByteArray, QString> cases[] = {
        {403, R"({"error":{"code":999,"message":"Rate Limit Exceeded","errors":[]}})",
         QStringLiteral("Google Calendar API error (403): Rate Limit Exceeded")},
        {500, "<html>Server Error</html>", QStringLiteral("Google Calendar API error (500): Request failed")},
        {404, R"({"error":{"code":404}})", QStringLiteral("Google Calendar API error (404): Request failed")},
        {400, "{}", QStringLiteral("Google Calendar API error (400): Request failed")},
        // A mistyped message does not decode, and is not read as "".
        {503, R"({"error":{"message":7}})", QStringLiteral("Google Calendar API error (503): Request failed")},
        {302, "", QStringLiteral("Google Calendar API error (302): Request failed")},
    };
    for (const auto &[status, body, expected] : cases) {
        google.on(calendarListPath, [status, body](const RecordedRequest &) { return FakeResponse::json(body, status); });
        const auto listed = await(provider.fetchCalendarsWithErrors());
        EXPECT_EQ(lines(listed.errors), QStringList{QStringLiteral("alice@example.com: ") + expected}) << body.constData();
        // The same reply makes the throwing variant fail, as no calendar was obtained from the
        // sole account.
        try {
            await(provider.fetchCalendars());
            ADD_FAILURE() << "fetchCalendars did not fail for " << status;
        } catch (const GoogleAuthError &error) {
            // Cuts the bare message out of the expected text: the part after "): " in "Google
            // Calendar API error (403): Rate Limit Exceeded" is "Rate Limit Exceeded".
            EXPECT_EQ(error, GoogleAuthError::apiError(status, expected.mid(expected.indexOf(QStringLiteral("): ")) + 3)));
        }
    }
    // None of these statuses is 401, so no refresh was attempted.
    EXPECT_EQ(refreshes, 0);
}

// Alice fails by status, Carol by a reply that does not decode, and Bob between them succeeds, so
// a failure must neither stop the accounts after it nor discard their results.
TEST_F(GoogleCalendarProviderTest, OneAccountsFailureLeavesTheOthersCalendars)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    connect(QStringLiteral("bob@example.com"), QStringLiteral("bob-token"));
    connect(QStringLiteral("carol@example.com"), QStringLiteral("carol-token"));
    serveByToken(calendarListPath,
                 {{"alice-token", FakeResponse::json(R"({"error":{"message":"Backend Error"}})", 500)},
                  {"bob-token", page({QJsonObject{{QStringLiteral("id"), QStringLiteral("bob@example.com")}}})},
                  // A value of the wrong type fails that account's reply, whole.
                  {"carol-token", FakeResponse::json(R"({"items":[{"id":"c1"},{"id":"c2","primary":"yes"}]})")}});

    const auto listed = await(provider.fetchCalendarsWithErrors());
    // Only Bob's entry. Carol's c1 is well formed but is dropped together with c2, whose primary
    // is a string.
    ASSERT_EQ(listed.calendars.size(), 1);
    EXPECT_EQ(listed.calendars[0].id, QStringLiteral("google:bob@example.com:bob@example.com"));
    ASSERT_EQ(listed.errors.size(), 2);
    EXPECT_EQ(lines(listed.errors)[0], QStringLiteral("alice@example.com: Google Calendar API error (500): Backend Error"));
    // Errors come in the order of the accounts and name the one they belong to.
    EXPECT_EQ(listed.errors[1].account, (GoogleAccountInfo{QStringLiteral("carol@example.com"), QStringLiteral("carol@example.com")}));
    EXPECT_EQ(listed.errors[1].description(), QStringLiteral("Expected to decode a boolean for key \"primary\"."));
    // With at least one calendar listed, the throwing variant returns it and keeps quiet about the
    // failures.
    EXPECT_EQ(await(provider.fetchCalendars()), listed.calendars);

    // An empty table answers 418 to each account. With nothing listed, the throwing variant now
    // has to fail.
    serveByToken(calendarListPath, {});
    try {
        await(provider.fetchCalendars());
        ADD_FAILURE() << "fetchCalendars did not fail";
    } catch (const GoogleAuthError &error) {
        EXPECT_EQ(error, GoogleAuthError::apiError(418, QStringLiteral("Request failed")));
    }
}

// Four calendars of one account, of which one can be read. The failing ones stand before and after
// it in the list, so the reading has to go on past an error.
TEST_F(GoogleCalendarProviderTest, OneCalendarsFailureLeavesTheOthersMeetings)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    google.on(eventsPath(QStringLiteral("good")), [](const RecordedRequest &) {
        return page({event(QStringLiteral("kept"), QStringLiteral("2025-03-04T10:00:00Z"))});
    });
    // The summary is a number. It must fail to decode and not turn into an empty title.
    google.on(eventsPath(QStringLiteral("mistyped")), [](const RecordedRequest &) {
        return FakeResponse::json(R"({"items":[{"id":"e1","summary":5,"start":{"dateTime":"2025-03-04T10:00:00Z"}}]})");
    });
    // A bad second page spoils the calendar's whole reply.
    google.on(eventsPath(QStringLiteral("paged")), [](const RecordedRequest &request) {
        if (!request.target.contains("pageToken"))
            return page({event(QStringLiteral("first page"), QStringLiteral("2025-03-04T11:00:00Z"))}, QStringLiteral("2"));
        return FakeResponse::json(R"({"items":[{"id":7}]})");
    });
    google.on(eventsPath(QStringLiteral("gone")), [](const RecordedRequest &) {
        return FakeResponse::json(R"({"error":{"code":404,"message":"Not Found"}})", 404);
    });
    const QString alice = QStringLiteral("alice@example.com");
    const QList<CalendarDescriptor> calendars{calendar(QStringLiteral("mistyped"), alice),
                                              calendar(QStringLiteral("good"), alice),
                                              calendar(QStringLiteral("paged"), alice),
                                              calendar(QStringLiteral("gone"), alice)};
    QSet<QString> selected;
    for (const auto &c : calendars)
        selected.insert(c.id);

    const auto read = meetings(selected, calendars);
    EXPECT_EQ(titles(read.meetings), QStringList{QStringLiteral("kept")});
    // One error per failed calendar, in the order of the list. The paged calendar's first event is
    // missing from the titles above although its page was valid.
    EXPECT_EQ(lines(read.errors), (QStringList{QStringLiteral("alice@example.com: Expected to decode a string for key \"summary\"."),
                                               QStringLiteral("alice@example.com: Expected to decode a string for key \"id\"."),
                                               QStringLiteral("alice@example.com: Google Calendar API error (404): Not Found")}));
}

// Goes through the ways a selected ID can match a calendar, with and without an account in either,
// and what happens when the account is no longer connected or two accounts share a calendar.
TEST_F(GoogleCalendarProviderTest, SelectionFormsAccountsAndSharedCalendars)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    connect(QStringLiteral("bob@example.com"), QStringLiteral("bob-token"));
    const QString alice = QStringLiteral("alice@example.com"), bob = QStringLiteral("bob@example.com");
    google.on(eventsPath(QStringLiteral("team")), [](const RecordedRequest &) {
        return page({event(QStringLiteral("t1"), QStringLiteral("2025-03-04T12:00:00Z"), QStringLiteral("Team sync")),
                     event(QStringLiteral("t2"), QStringLiteral("2025-03-05T09:00:00Z"), QStringLiteral("Team review"))});
    });
    google.on(eventsPath(QStringLiteral("legacy")), [](const RecordedRequest &) {
        return page({event(QStringLiteral("l1"), QStringLiteral("2025-03-04T09:30:00Z"), QStringLiteral("Legacy"))});
    });
    // Not selected, but given a reply, so that an unwanted request would be answered and appear in
    // the list of requests below rather than as an error.
    google.on(eventsPath(QStringLiteral("skipped")), [](const RecordedRequest &) { return page({}); });

    const QList<CalendarDescriptor> calendars{
        calendar(QStringLiteral("team"), alice, alice),       // selected in the older form only
        calendar(QStringLiteral("legacy"), std::nullopt),     // an older descriptor without account
        calendar(QStringLiteral("orphan"), QStringLiteral("gone@example.com"), QStringLiteral("Gone@Example.com")),
        calendar(QStringLiteral("orphan2"), QStringLiteral("gone2@example.com")),
        calendar(QStringLiteral("skipped"), alice),
        calendar(QStringLiteral("team"), bob, bob),           // the same calendar shared with Bob
    };
    // The first two IDs name no account. The plain google:team has to match Alice's descriptor
    // although that one's own ID includes her address; the others are selected by their full IDs.
    const QSet<QString> selected{QStringLiteral("google:team"), QStringLiteral("google:legacy"),
                                 calendars[2].id, calendars[3].id, calendars[5].id};

    const auto read = meetings(selected, calendars);
    // The team calendar is read through both accounts, yet each of its events appears once. The
    // order is by start: 09:30 and 12:00 on the 4th, then 09:00 on the 5th.
    EXPECT_EQ(titles(read.meetings), (QStringList{QStringLiteral("Legacy"), QStringLiteral("Team sync"),
                                                  QStringLiteral("Team review")}));
    // Both orphans belong to accounts without stored tokens. The error shows the descriptor's
    // account name where there is one and the general "Google Account" where there is none.
    EXPECT_EQ(lines(read.errors), (QStringList{QStringLiteral("Gone@Example.com: Google Calendar is not connected."),
                                               QStringLiteral("Google Account: Google Calendar is not connected.")}));
    // The shown name keeps its capitals, while the ID is the descriptor's account ID.
    EXPECT_EQ(read.errors[0].account.id, QStringLiteral("gone@example.com"));

    QList<QByteArray> seen;
    for (const auto &request : apiRequests())
        seen.append(request.path().toUtf8() + " " + request.header("Authorization"));
    // The calendar without an account is read with the token of Alice, the first account
    // connected. The orphans and the unselected calendar caused no request.
    EXPECT_EQ(seen, (QList<QByteArray>{"/calendar/v3/calendars/team/events Bearer alice-token",
                                       "/calendar/v3/calendars/legacy/events Bearer alice-token",
                                       "/calendar/v3/calendars/team/events Bearer bob-token"}));

    // Nothing selected: no events request, and with a given list no request at all.
    google.requests.clear();
    EXPECT_TRUE(meetings({}, calendars).meetings.isEmpty());
    EXPECT_TRUE(google.requests.isEmpty());
}

// Without a prefetched list, failures in listing and in reading events end up in the same result.
TEST_F(GoogleCalendarProviderTest, MeetingsWithoutAGivenListListTheCalendarsFirst)
{
    connect(QStringLiteral("alice@example.com"), QStringLiteral("alice-token"));
    connect(QStringLiteral("bob@example.com"), QStringLiteral("bob-token"));
    // Bob's list is refused, which must not keep Alice's selected calendar from being read.
    serveByToken(calendarListPath,
                 {{"alice-token", page({QJsonObject{{QStringLiteral("id"), QStringLiteral("work")}}})},
                  {"bob-token", FakeResponse::json(R"({"error":{"message":"Forbidden"}})", 403)}});
    google.on(eventsPath(QStringLiteral("work")), [](const RecordedRequest &) {
        return page({event(QStringLiteral("w"), QStringLiteral("2025-03-04T10:00:00Z"))});
    });
    const QSet<QString> selected{QStringLiteral("google:alice@example.com:work")};

    const auto read = meetings(selected, std::nullopt);
    EXPECT_EQ(titles(read.meetings), QStringList{QStringLiteral("w")});
    EXPECT_EQ(lines(read.errors), QStringList{QStringLiteral("bob@example.com: Google Calendar API error (403): Forbidden")});
    // The variant without errors returns the meetings it has and does not throw for Bob.
    EXPECT_EQ(titles(await(provider.fetchMeetings(windowStart, windowEnd, selected, ReminderRule::atStart(), false))),
              QStringList{QStringLiteral("w")});

    // Everything failing: the interface variant fails with the first failure.
    serveByToken(calendarListPath, {{"bob-token", FakeResponse::json(R"({"error":{"message":"Forbidden"}})", 403)}});
    try {
        await(provider.fetchMeetings(windowStart, windowEnd, selected, ReminderRule::atStart(), false));
        ADD_FAILURE() << "fetchMeetings did not fail";
    } catch (const GoogleAuthError &error) {
        // It is Alice's 418, as her account comes before Bob's.
        EXPECT_EQ(error, GoogleAuthError::apiError(418, QStringLiteral("Request failed")));
    }
}
