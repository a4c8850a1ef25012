// One coordinator over the private session's real calendar store and a
// loopback stand-in for Google, with the real HTTP client and OAuth client.
#include "EdsTestCalendar.h"
#include "InMemorySecretStore.h"
#include "InMemoryTokenStore.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"

#include "LoopbackHTTPServer.h"
#include "SyncTestSupport.h"

#include "Network/NetworkHttpClient.h"
#include "Platform/EdsSystemCalendar.h"
#include "Platform/UrlOpener.h"

using namespace velmo;
using namespace velmo::test;

namespace {

// The handlers below are registered under these paths, so they must equal what the client requests
// under the loopback endpoint.
const QString calendarListPath = QStringLiteral("/calendar/v3/users/me/calendarList");
const QString eventsPath = QStringLiteral("/calendar/v3/calendars/ada%40example.org/events");

// Follows one account and one local calendar through three states: a good pass, a pass in which
// Google fails, and a sign-out. The states build on each other, so their order matters.
TEST(SyncEndToEnd, PassOverTheCalendarStoreAndGoogle)
{
    VELMO_REQUIRE_TEST_SESSION();
    EdsTestCalendar seeded(QStringLiteral("Velmo Sync Test"));
    ASSERT_TRUE(seeded.isReady());
    // This event starts an hour after the manual clock's 10:00 and is the one the pass should
    // import.
    seeded.add("BEGIN:VEVENT\r\nUID:sync-review\r\nSUMMARY:Design review\r\nDTSTART:20260105T110000Z\r\n"
               "DTEND:20260105T120000Z\r\nLOCATION:https://meet.google.com/abc-defg-hij\r\nEND:VEVENT\r\n");
    // Five days later, so outside the range the pass imports. The check for exactly one system
    // meeting relies on this event being left out.
    seeded.add("BEGIN:VEVENT\r\nUID:sync-far\r\nSUMMARY:Far away\r\nDTSTART:20260110T110000Z\r\n"
               "DTEND:20260110T120000Z\r\nEND:VEVENT\r\n");
    const QString systemID = SystemCalendarProvider::descriptorID(seeded.identifier());

    LoopbackHTTPServer google;
    // The events handler reads this through a reference at each request, so the test can switch
    // Google from working to failing without registering a new handler.
    int eventsStatus = 200;
    google.on(calendarListPath, [](const RecordedRequest &) {
        return FakeResponse::json(R"({"items":[{"id":"ada@example.org","summary":"Ada","primary":true}]})");
    });
    google.on(eventsPath, [&eventsStatus](const RecordedRequest &) {
        if (eventsStatus != 200)
            return FakeResponse{eventsStatus, "<html>unavailable</html>", {}};
        return FakeResponse::json(R"({"items":[{"id":"plan1","summary":"Planning",)"
                                  R"("start":{"dateTime":"2026-01-05T12:30:00Z"},"end":{"dateTime":"2026-01-05T13:00:00Z"}}]})");
    });

    QTemporaryDir dir;
    // Time stands still at 10:00 unless the test moves it, which keeps the import range and the
    // token's validity fixed.
    auto clock = std::make_shared<ManualClock>(at(10, 0));
    auto settings = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.json")),
                                                    std::make_shared<InMemorySecretStore>(), clock);
    auto meetings = std::make_shared<MeetingStore>(dir.filePath(QStringLiteral("meetings.json")), clock);
    // The token runs until 11:00, an hour past the clock, so the pass can use it as it is. The
    // mixed-case address lets the later checks tell the displayed email from the lower-case
    // account id.
    auto tokens = std::make_shared<InMemoryTokenStore>(OAuthTokenBundle{
        QStringLiteral("ada-token"), QStringLiteral("ada-refresh"), at(11, 0), QStringLiteral("Ada@Example.org")});
    // The lookup function returns nothing and the process environment is empty, so credentials on
    // the machine running the test cannot leak in.
    GoogleCredentialsSource credentials{settings, [] { return std::optional<QJsonObject>(); }, QProcessEnvironment()};
    GoogleSyncEndpoints endpoints;
    // The token and user info addresses lead to the loopback server. The sign-in page is a name
    // that need not resolve, because this test does not sign in.
    endpoints.oauth = {QUrl(QStringLiteral("https://accounts.example.test/auth")), google.url(QStringLiteral("/token")),
                       google.url(QStringLiteral("/userinfo"))};
    endpoints.calendar.endpoint = google.url(QStringLiteral("/"));
    endpoints.calendar.timeZone = QTimeZone::utc();
    auto backend = std::make_shared<OAuthGoogleSyncBackend>(tokens, std::make_shared<NetworkHttpClient>(),
                                                            std::make_shared<RecordingUrlOpener>(), clock,
                                                            settings, endpoints);
    // The system provider is marked as initialized with the seeded calendar selected, so other
    // calendars in the session are not added by default. Google is left unmarked, so the pass has
    // to choose its primary calendar itself.
    settings->modifySettings([&](AppSettings &s) {
        s.systemCalendarEnabled = true;
        s.googleEnabled = true;
        s.selectedCalendarIDs = {systemID};
        s.initializedProviders = {CalendarProviderKind::systemCalendar};
    });

    CalendarSyncCoordinator::Options options;
    options.clock = clock;
    options.timeZone = QTimeZone::utc();
    options.credentials = credentials;
    CalendarSyncCoordinator coordinator(settings, meetings,
                                        std::make_shared<SystemCalendarProvider>(std::make_shared<EdsSystemCalendar>()),
                                        backend, options);
    // The new calendar reaches the store's registry over the bus in its own time.
    ASSERT_TRUE(waitUntil([&] {
        // Every poll runs a complete pass, so Google may be asked several times before the
        // calendar appears. That is why the request checks below look at the last request and not
        // at a count.
        await(coordinator.syncNow());
        const auto listed = coordinator.systemCalendars();
        return std::any_of(listed.begin(), listed.end(), [&](const auto &c) { return c.id == systemID; });
    }));

    EXPECT_EQ(coordinator.lastError(), std::nullopt);
    EXPECT_EQ(coordinator.systemCalendarAccess(), SystemCalendarAccess::authorized);
    EXPECT_EQ(coordinator.googleAccountEmail(), QStringLiteral("Ada@Example.org"));
    // The id uses the lower-case account key, although the email above keeps its stored spelling.
    EXPECT_EQ(ids(coordinator.googleCalendars()), (QStringList{"google:ada@example.org:ada@example.org"}));
    // Nothing in the settings named this calendar. The pass added it as the primary of a new
    // account.
    EXPECT_TRUE(settings->settings().selectedCalendarIDs.contains("google:ada@example.org:ada@example.org"));

    const auto byProvider = meetings->syncedMeetingsByProvider();
    ASSERT_EQ(byProvider.value(CalendarProviderKind::systemCalendar).size(), 1);
    const Meeting review = byProvider.value(CalendarProviderKind::systemCalendar).first();
    EXPECT_EQ(review.title, QStringLiteral("Design review"));
    EXPECT_EQ(review.locationOrLink, QStringLiteral("https://meet.google.com/abc-defg-hij"));
    EXPECT_EQ(review.reminderRule, ReminderRule::beforeAndAtStart(60));
    ASSERT_EQ(byProvider.value(CalendarProviderKind::google).size(), 1);
    EXPECT_EQ(byProvider.value(CalendarProviderKind::google).first().title, QStringLiteral("Planning"));
    const auto events = google.requestsTo(eventsPath);
    ASSERT_FALSE(events.isEmpty());
    // The range begins 15 minutes before the clock: 10:00 becomes 09:45. A meeting that has just
    // begun is therefore still asked for.
    EXPECT_EQ(events.last().query().queryItemValue(QStringLiteral("timeMin")), QStringLiteral("2026-01-05T09:45:00Z"));
    EXPECT_EQ(events.last().header("Authorization"), QByteArray("Bearer ada-token"));

    // Google falls over: its meetings stay, its line explains why.
    eventsStatus = 503;
    // The calendar list still answers and just the events request fails, so the error names the
    // account and the status.
    await(coordinator.syncNow());
    EXPECT_EQ(coordinator.lastError(),
              QStringLiteral("Google Calendar (Ada@Example.org): Google Calendar API error (503): Request failed"));
    // A failed fetch must not be taken for an empty calendar, or a short outage would wipe the
    // meetings and their reminders.
    ASSERT_EQ(meetings->syncedMeetingsByProvider().value(CalendarProviderKind::google).size(), 1);
    EXPECT_EQ(meetings->syncedMeetingsByProvider().value(CalendarProviderKind::systemCalendar).size(), 1);

    // Signed out: the tokens go and so do the meetings.
    coordinator.disconnectGoogle(QStringLiteral("ada@example.org"));
    EXPECT_TRUE(tokens->loadAllTokens().isEmpty());
    EXPECT_FALSE(settings->settings().googleEnabled);
    EXPECT_FALSE(meetings->syncedMeetingsByProvider().contains(CalendarProviderKind::google));
}

} // namespace
