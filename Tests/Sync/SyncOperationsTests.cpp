/*
 * Drives the coordinator's user-facing operations, such as enabling, connecting, disconnecting and
 * changing settings, and checks what each leaves in the settings, the meeting store and the
 * coordinator's own state. Most tests seed the fixture's fake calendar store and fake Google
 * backend, call one operation and compare. Gates hold the fake backend at a chosen point so that
 * overlapping calls can be tested. Counting the backend's listings tells whether an operation ran
 * a pass. The last tests build their own coordinator over real token stores to check when stored
 * tokens are read.
 */
#include "InMemoryTokenStore.h"
#include "RecordingProgramLauncher.h"
#include "RecordingUrlOpener.h"
#include "SyncTestSupport.h"

#include "Network/NetworkHttpClient.h"
#include "Platform/UrlOpener.h"
#include "BlockingSecretStore.h"
#include "LoopbackHTTPServer.h"
#include "Services/SecretServiceTokenStore.h"

using namespace velmo;
using namespace velmo::test;

namespace {

// Adds ready-made starting states to the shared fixture. Each test calls the ones it needs, since
// nothing is seeded by default here.
class SyncOperationsTest : public SyncFixture {
protected:
    // Fills the fake store but switches nothing on, so each test still decides when the system
    // calendar is enabled.
    void systemCalendar()
    {
        system->addCalendar(QStringLiteral("work"), QStringLiteral("Work"), true);
        system->addEvent(QStringLiteral("work"), QStringLiteral("Planning"), at(11, 0));
    }
    // The email serves as both the account's id and its shown address. The first calendar listed
    // becomes the primary, which decides what a new account gets selected by default.
    FakeGoogleBackend::Account account(const QString &email, const QStringList &calendars)
    {
        FakeGoogleBackend::Account a{{email, email}, {}};
        for (const QString &id : calendars)
            a.calendars.append(googleCalendar(email, id, id == calendars.first()));
        return a;
    }
    // Leaves two accounts connected and one pass finished, with the meetings A1, A2 and B1 stored.
    void connectedAccounts()
    {
        google->accounts = {account(QStringLiteral("a@x"), {QStringLiteral("a1"), QStringLiteral("a2")}),
                            account(QStringLiteral("b@x"), {QStringLiteral("b1")})};
        // Events are keyed by the plain calendar id, not by the full "google:a@x:a1" form used in
        // the selection.
        google->events = {
            {QStringLiteral("a1"), {googleMeeting(QStringLiteral("a1"), QStringLiteral("A1"), at(10, 30))}},
            {QStringLiteral("a2"), {googleMeeting(QStringLiteral("a2"), QStringLiteral("A2"), at(11, 30))}},
            {QStringLiteral("b1"), {googleMeeting(QStringLiteral("b1"), QStringLiteral("B1"), at(12, 0))}},
        };
        // Both accounts are marked as initialized, so the pass adds no defaults. The id under
        // gone@x belongs to no listed account and shows whether an operation leaves selections
        // alone that it has no business with.
        change([](AppSettings &s) {
            s.googleEnabled = true;
            s.selectedCalendarIDs = {QStringLiteral("google:a@x:a1"), QStringLiteral("google:a@x:a2"),
                                     QStringLiteral("google:b@x:b1"), QStringLiteral("google:gone@x:old")};
            s.initializedGoogleAccountIDs = {QStringLiteral("a@x"), QStringLiteral("b@x")};
        });
        // The coordinator learns of the seeded accounts first and then runs the pass that fetches
        // their meetings.
        coordinator().refreshConnectionMetadata();
        sync();
    }
};

// One call does it all: it sets the switch, lists the calendars, selects the primary and imports
// its event, with no separate sync.
TEST_F(SyncOperationsTest, EnablingTheSystemCalendarListsAndSyncsIt)
{
    systemCalendar();
    await(coordinator().enableSystemCalendar());
    EXPECT_TRUE(settings->settings().systemCalendarEnabled);
    EXPECT_EQ(coordinator().systemCalendarAccess(), SystemCalendarAccess::authorized);
    EXPECT_EQ(ids(coordinator().systemCalendars()), (QStringList{"eventkit:work"}));
    EXPECT_EQ(titles(CalendarProviderKind::systemCalendar), (QStringList{"Planning"}));
    EXPECT_EQ(coordinator().lastError(), std::nullopt);
}

TEST_F(SyncOperationsTest, SystemCalendarWithoutAStoreIsRefused)
{
    system->available = false;
    // The switch is on beforehand, so the check below proves that a refusal turns it off and does
    // not merely leave it untouched.
    change([](AppSettings &s) { s.systemCalendarEnabled = true; });
    await(coordinator().enableSystemCalendar());
    EXPECT_FALSE(settings->settings().systemCalendarEnabled);
    EXPECT_EQ(coordinator().systemCalendarAccess(), SystemCalendarAccess::restricted);
    EXPECT_EQ(coordinator().lastError(), QStringLiteral("System Calendar permission was not granted."));
    EXPECT_EQ(systemCalendarPermissionDeniedText(), QStringLiteral("System Calendar permission was not granted."));
}

TEST_F(SyncOperationsTest, EnablingDuringARunningPassStillShowsTheCalendars)
{
    systemCalendar();
    connectedAccounts();
    Gate gate;
    // The running pass stops at Google's listing until the gate opens, so the enable call is
    // certain to overlap it.
    google->listingGate = &gate;
    auto running = coordinator().syncNow();
    // This must finish while the other pass is still held. Were it to wait for that pass, the test
    // would hang here, as the gate opens further down.
    await(coordinator().enableSystemCalendar());
    EXPECT_EQ(ids(coordinator().systemCalendars()), (QStringList{"eventkit:work"}));
    // The meetings wait for the next pass.
    EXPECT_FALSE(hasEntry(CalendarProviderKind::systemCalendar));
    gate.open();
    // The gate is a local the held pass still refers to, so the pass has to end before the test
    // returns.
    await(std::move(running));
}

TEST_F(SyncOperationsTest, DisablingTheSystemCalendarKeepsItsSelection)
{
    systemCalendar();
    await(coordinator().enableSystemCalendar());
    // Not a task, so its effects are checked directly after the call.
    coordinator().disableSystemCalendar();
    EXPECT_FALSE(settings->settings().systemCalendarEnabled);
    EXPECT_TRUE(coordinator().systemCalendars().isEmpty());
    EXPECT_FALSE(hasEntry(CalendarProviderKind::systemCalendar));
    // The selection and the initialized mark stay together. With the mark kept, switching the
    // calendar on again restores the user's choice and adds no default.
    EXPECT_EQ(selection(), (QSet<QString>{"eventkit:work"}));
    EXPECT_TRUE(settings->settings().initializedProviders.contains(CalendarProviderKind::systemCalendar));
}

TEST_F(SyncOperationsTest, ConnectingGoogleSignsInWithTheResolvedClientThenSyncs)
{
    // The spaces around both values are deliberate: the sign-in must receive them trimmed, as
    // "mine.apps" and "s3cret".
    change([](AppSettings &s) {
        s.googleClientID = QStringLiteral("  mine.apps  ");
        s.googleClientSecret = QStringLiteral(" s3cret ");
    });
    google->nextSignIn = account(QStringLiteral("new@x"), {QStringLiteral("main")});
    google->events.insert(QStringLiteral("main"), {googleMeeting(QStringLiteral("main"), QStringLiteral("Main"), at(11, 0))});
    Gate gate;
    google->listingGate = &gate;
    auto connecting = coordinator().connectGoogle();
    // One waiter at the listing gate means the sign-in is over and the pass after it has begun,
    // which is the moment the flags are checked.
    ASSERT_TRUE(waitUntil([&] { return gate.waiting == 1; }));
    // The flag holds through the pass that follows the sign-in.
    EXPECT_TRUE(coordinator().isSigningInGoogle());
    EXPECT_TRUE(coordinator().isSyncing());
    gate.open();
    await(std::move(connecting));

    EXPECT_EQ(google->signIns, (QList<std::pair<QString, QString>>{{"mine.apps", "s3cret"}}));
    EXPECT_FALSE(coordinator().isSigningInGoogle());
    EXPECT_TRUE(settings->settings().googleEnabled);
    EXPECT_EQ(coordinator().googleAccountEmail(), QStringLiteral("new@x"));
    EXPECT_TRUE(coordinator().isGoogleConnected());
    // The account is new and "main" is its first and so primary calendar, hence the default
    // selection.
    EXPECT_EQ(selection(), (QSet<QString>{"google:new@x:main"}));
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"Main"}));
}

TEST_F(SyncOperationsTest, FailedSignInLeavesItsTextAndChangesNothing)
{
    // The order matters. The first case runs while no client ID is set and expects the
    // coordinator's own message; the second sets an ID first so that the backend's failure is
    // reached.
    const QList<std::pair<std::optional<GoogleAuthError>, QString>> cases{
        {std::nullopt, "Enter your Google OAuth Client ID in Settings first."},
        {GoogleAuthError::cancelled(), "Google sign-in was cancelled or timed out."},
    };
    for (const auto &[failure, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        google->signInFailure = failure;
        if (failure)
            change([](AppSettings &s) { s.googleClientID = QStringLiteral("id"); });
        await(coordinator().connectGoogle());
        EXPECT_EQ(coordinator().lastError(), text);
        EXPECT_FALSE(coordinator().isSigningInGoogle());
        EXPECT_FALSE(settings->settings().googleEnabled);
        // A failed sign-in must not be followed by a pass, so the backend has not been asked for
        // any listing.
        EXPECT_EQ(google->listings, 0);
    }
}

TEST_F(SyncOperationsTest, SecondConnectWhileSigningInIsIgnored)
{
    change([](AppSettings &s) { s.googleClientID = QStringLiteral("id"); });
    google->nextSignIn = account(QStringLiteral("new@x"), {QStringLiteral("main")});
    Gate gate;
    google->signInGate = &gate;
    auto first = coordinator().connectGoogle();
    // The first sign-in is held at the gate, so the second call has to return by itself within the
    // short limit instead of queueing behind it.
    await(coordinator().connectGoogle(), 1000);
    EXPECT_EQ(google->signIns.size(), 1);
    EXPECT_TRUE(coordinator().isSigningInGoogle());
    gate.open();
    await(std::move(first));
    // Had the second call been postponed rather than ignored, a second account or sign-in could
    // turn up after the gate opened.
    EXPECT_EQ(google->accounts.size(), 1);
    EXPECT_FALSE(coordinator().isSigningInGoogle());
    EXPECT_EQ(coordinator().lastError(), std::nullopt);
}

TEST_F(SyncOperationsTest, DisconnectingOneOfTwoAccounts)
{
    connectedAccounts();
    // Taken after the setup's own pass, so that later counts show just the passes this test
    // causes.
    const int listings = google->listings;
    coordinator().disconnectGoogle(QStringLiteral("a@x"));
    EXPECT_EQ(google->signOuts, (QList<std::optional<QString>>{QStringLiteral("a@x")}));
    // Only the calendars of a@x leave the selection. The stale id of gone@x stays, as it belongs
    // to another account.
    EXPECT_EQ(selection(), (QSet<QString>{"google:b@x:b1", "google:gone@x:old"}));
    EXPECT_EQ(settings->settings().initializedGoogleAccountIDs, (QSet<QString>{"b@x"}));
    EXPECT_EQ(ids(coordinator().googleCalendars()), (QStringList{"google:b@x:b1"}));
    EXPECT_TRUE(settings->settings().googleEnabled);
    // Disconnecting starts a pass without handing back a task, so the test waits for one more
    // listing and for the coordinator to be idle before it looks at the meetings.
    ASSERT_TRUE(waitUntil([&] { return google->listings == listings + 1 && !coordinator().isSyncing(); }));
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"B1"}));
}

TEST_F(SyncOperationsTest, DisconnectingTheOnlyAccountSwitchesGoogleOff)
{
    connectedAccounts();
    // Takes b@x out of the backend without disconnecting it, so its selection and its initialized
    // mark stay in the settings. The sync lets the coordinator notice that a@x is the one account
    // left.
    google->accounts.removeLast();
    sync();
    coordinator().disconnectGoogle(QStringLiteral("a@x"));
    EXPECT_FALSE(settings->settings().googleEnabled);
    EXPECT_FALSE(hasEntry(CalendarProviderKind::google));
    EXPECT_FALSE(coordinator().isGoogleConnected());
    // Google goes off because no account remains, yet what belongs to b@x is kept, since a@x was
    // the account disconnected.
    EXPECT_EQ(selection(), (QSet<QString>{"google:b@x:b1", "google:gone@x:old"}));
    EXPECT_EQ(settings->settings().initializedGoogleAccountIDs, (QSet<QString>{"b@x"}));
}

TEST_F(SyncOperationsTest, DisconnectingEveryAccountKeepsTheSelectionForALaterSignIn)
{
    connectedAccounts();
    const QSet<QString> before = selection();
    // nullopt stands for all accounts. Unlike disconnecting a single one, this leaves the
    // selection whole and clears the initialized marks.
    coordinator().disconnectGoogle(std::nullopt);
    EXPECT_EQ(google->signOuts, (QList<std::optional<QString>>{std::nullopt}));
    EXPECT_FALSE(settings->settings().googleEnabled);
    EXPECT_TRUE(settings->settings().initializedGoogleAccountIDs.isEmpty());
    EXPECT_TRUE(coordinator().googleCalendars().isEmpty());
    EXPECT_FALSE(hasEntry(CalendarProviderKind::google));
    EXPECT_EQ(selection(), before);

    // The same account again: its calendars count as chosen, nothing is added.
    change([](AppSettings &s) { s.googleClientID = QStringLiteral("id"); });
    // a@x now counts as new because its mark was cleared, but a1 and a2 are still selected, so no
    // default is added and both come back.
    google->nextSignIn = account(QStringLiteral("a@x"), {QStringLiteral("a1"), QStringLiteral("a2")});
    await(coordinator().connectGoogle());
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"A1", "A2"}));
}

TEST_F(SyncOperationsTest, FailedSignOutIsReportedAndStopsThere)
{
    connectedAccounts();
    const int listings = google->listings;
    const QSet<QString> before = selection();
    google->signOutFailure = QStringLiteral("The keyring is locked");
    // Goes through both forms, one account and all of them. The failure stays set, so each must
    // leave the selection, accounts, calendars and meetings exactly as the setup made them.
    for (const std::optional<QString> &which : {std::optional<QString>(QStringLiteral("a@x")), std::optional<QString>()}) {
        coordinator().disconnectGoogle(which);
        EXPECT_EQ(coordinator().lastError(), QStringLiteral("Keychain error (3): The keyring is locked"));
        EXPECT_EQ(selection(), before);
        EXPECT_TRUE(settings->settings().googleEnabled);
        EXPECT_EQ(coordinator().googleAccounts().size(), 2);
        EXPECT_EQ(coordinator().googleCalendars().size(), 3);
        EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"A1", "A2", "B1"}));
    }
    // No pass came to clear the error.
    QCoreApplication::processEvents();
    // The events processed above give a pass queued by mistake its chance to start. An unchanged
    // count shows that none did.
    EXPECT_EQ(google->listings, listings);
    EXPECT_FALSE(coordinator().isSyncing());
}

TEST_F(SyncOperationsTest, SwitchingGoogleOffAndOn)
{
    connectedAccounts();
    // Switching off removes the meetings at once but keeps the three listed calendars. The next
    // pass, run below, is what empties the list.
    await(coordinator().setGoogleEnabled(false));
    EXPECT_FALSE(settings->settings().googleEnabled);
    EXPECT_FALSE(hasEntry(CalendarProviderKind::google));
    EXPECT_EQ(coordinator().googleCalendars().size(), 3);
    sync();
    EXPECT_TRUE(coordinator().googleCalendars().isEmpty());

    // Switching on runs a pass by itself: the calendars and all three meetings are back without a
    // call to sync.
    await(coordinator().setGoogleEnabled(true));
    EXPECT_EQ(coordinator().googleCalendars().size(), 3);
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"A1", "A2", "B1"}));
}

TEST_F(SyncOperationsTest, SelectionRuleAndAllDaySwitchEachRunAPass)
{
    connectedAccounts();
    // The second calendar of a@x, so deselecting it removes A2 and leaves A1 and B1.
    const CalendarDescriptor a2 = coordinator().googleCalendars("a@x").at(1);
    await(coordinator().toggleCalendar(a2, false));
    EXPECT_FALSE(selection().contains(a2.id));
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"A1", "B1"}));

    await(coordinator().updateDefaultReminderRule(ReminderRule::beforeStart(300)));
    EXPECT_EQ(settings->settings().defaultCalendarReminderRule, ReminderRule::beforeStart(300));
    // The new default has to reach meetings that were imported earlier, not just those found
    // later.
    for (const Meeting &m : meetings->syncedMeetingsByProvider().value(CalendarProviderKind::google))
        EXPECT_EQ(m.reminderRule, ReminderRule::beforeStart(300));

    await(coordinator().updateSkipAllDay(false));
    EXPECT_FALSE(settings->settings().skipAllDayEvents);
    // Records what the backend was last asked for, which shows that the setting is passed on to
    // the fetch as well as saved.
    EXPECT_FALSE(google->lastSkipAllDay);
}

TEST_F(SyncOperationsTest, IntervalAndBreakChangesRunNoPass)
{
    connectedAccounts();
    coordinator().start();
    // Starting runs a pass of its own. It has to be over before the count is taken, or its listing
    // would look like one caused by the changes below.
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    const int listings = google->listings;

    coordinator().updateSyncInterval(5);
    EXPECT_EQ(settings->settings().syncIntervalSeconds, 5);
    // The setting keeps the 5 as entered, while the timer does not go below 30 seconds.
    EXPECT_EQ(coordinator().syncTimerInterval(), 30.0);

    BreakSettings breaks;
    breaks.enabled = true;
    breaks.longBreakEnabled = false;
    breaks.shortBreakIntervalMinutes = 25;
    // The breaks are planned anew within the call, so the four of them can be checked without
    // waiting for a pass.
    coordinator().updateBreakSettings(breaks);
    EXPECT_EQ(settings->settings().breakSettings, breaks);
    ASSERT_EQ(meetings->scheduledBreaks().size(), 4);
    EXPECT_EQ(meetings->scheduledBreaks().first().startTime, at(10, 15));

    QCoreApplication::processEvents();
    // Neither change may cost a request to Google; the count is the same as before them.
    EXPECT_EQ(google->listings, listings);
    coordinator().stop();
}

TEST_F(SyncOperationsTest, AccountCalendarsAndCredentials)
{
    connectedAccounts();
    EXPECT_EQ(ids(coordinator().googleCalendars(QStringLiteral("a@x"))), (QStringList{"google:a@x:a1", "google:a@x:a2"}));
    EXPECT_TRUE(coordinator().googleCalendars(QStringLiteral("nobody")).isEmpty());
    // With two accounts connected, the single email shown is that of the first.
    EXPECT_EQ(coordinator().googleAccountEmail(), QStringLiteral("a@x"));

    // Nothing is typed in yet, so the result equals an empty set of credentials. Typing an ID
    // alone is enough to change it, with the secret left empty.
    EXPECT_EQ(coordinator().resolvedGoogleCredentials(), (ResolvedGoogleOAuthCredentials{}));
    change([](AppSettings &s) { s.googleClientID = QStringLiteral("typed"); });
    EXPECT_EQ(coordinator().resolvedGoogleCredentials(), (ResolvedGoogleOAuthCredentials{"typed", "", false}));
}

TEST_F(SyncOperationsTest, OnlineAccountsOpensThePanelWhenInstalled)
{
    EXPECT_EQ(onlineAccountsSettingsName, QLatin1String("Online Accounts"));
    // With no program installed, opening is refused and nothing is launched.
    EXPECT_FALSE(coordinator().canOpenOnlineAccountsSettings());
    EXPECT_FALSE(coordinator().openOnlineAccountsSettings());
    EXPECT_TRUE(launcher->launches.isEmpty());

    // The launcher is a recording fake, so naming the program here makes it count as installed and
    // no real window opens.
    launcher->installed = {QStringLiteral("gnome-control-center")};
    EXPECT_TRUE(coordinator().canOpenOnlineAccountsSettings());
    EXPECT_TRUE(coordinator().openOnlineAccountsSettings());
    // The launch uses the full path of the program, with the panel's name as its one argument.
    EXPECT_EQ(launcher->launches, (QList<RecordingProgramLauncher::Launch>{
                                      {"/usr/bin/gnome-control-center", {"online-accounts"}}}));
}

} // namespace

namespace {

// The stored accounts and the calendar access are known as soon as the coordinator exists, before
// any pass. The absent sync date confirms that none has run.
TEST_F(SyncOperationsTest, ConstructionReadsAccessAndTheStoredAccounts)
{
    change([](AppSettings &s) { s.googleEnabled = true; });
    // The address has spaces around it and mixed case. The account's id comes out trimmed and in
    // lower case, its email just trimmed.
    auto tokens = std::make_shared<InMemoryTokenStore>(
        OAuthTokenBundle{QStringLiteral("token"), std::nullopt, at(11, 0), QStringLiteral(" Ada@Example.org ")});
    CalendarSyncCoordinator::Options options;
    options.clock = clock;
    // This constructor takes the token store, HTTP client and URL opener in place of a ready
    // backend, so the fixture's fake Google plays no part.
    CalendarSyncCoordinator overGoogle(settings, meetings, std::make_shared<SystemCalendarProvider>(system), tokens,
                                       std::make_shared<NetworkHttpClient>(),
                                       std::make_shared<RecordingUrlOpener>(), options);
    EXPECT_EQ(overGoogle.systemCalendarAccess(), SystemCalendarAccess::authorized);
    EXPECT_EQ(overGoogle.googleAccounts(),
              (QList<GoogleAccountInfo>{{QStringLiteral("ada@example.org"), QStringLiteral("Ada@Example.org")}}));
    EXPECT_TRUE(overGoogle.isGoogleConnected());
    EXPECT_EQ(overGoogle.googleAccountEmail(), QStringLiteral("Ada@Example.org"));
    EXPECT_FALSE(overGoogle.isSyncing());
    EXPECT_EQ(overGoogle.lastSyncDate(), std::nullopt);
}

} // namespace

namespace {

// The keyring behind the tokens, as the application has it.
std::shared_ptr<SecretServiceTokenStore> tokensIn(const std::shared_ptr<SecretStore> &keyring,
                                             const std::shared_ptr<BackgroundSecretStore> &background = {})
{
    // Uses the store's default service and account names. A test that puts tokens into the keyring
    // directly has to write them under the same pair, or they will not be found.
    return std::make_shared<SecretServiceTokenStore>(keyring, QString::fromLatin1(SecretServiceTokenStore::defaultService),
                                                QString::fromLatin1(SecretServiceTokenStore::defaultAccount), background);
}

TEST_F(SyncOperationsTest, WithGoogleOffNoPassReadsTheTokens)
{
    // Open from the start, so reads do not block. Here the store serves to count the calls.
    auto keyring = std::make_shared<BlockingSecretStore>(/*open=*/true);
    CalendarSyncCoordinator::Options options;
    options.clock = clock;
    CalendarSyncCoordinator overKeyring(settings, meetings, std::make_shared<SystemCalendarProvider>(system),
                                        tokensIn(keyring), std::make_shared<NetworkHttpClient>(),
                                        std::make_shared<RecordingUrlOpener>(), options);
    await(overKeyring.syncNow());
    // A second pass, in case the first one alone would skip the read.
    await(overKeyring.syncNow());
    EXPECT_EQ(keyring->calls(), 0) << "the keyring is not woken for nothing";

    // The same coordinator reads the keyring once Google is on, which proves that the zero above
    // came from the switch and not from a keyring that was never connected.
    change([](AppSettings &s) { s.googleEnabled = true; });
    await(overKeyring.syncNow());
    EXPECT_GT(keyring->calls(), 0);
}

// Stands for a locked keyring whose prompt waits for the user. The pass may wait for it, but the
// event loop must keep running and the read must happen off the GUI thread.
TEST_F(SyncOperationsTest, AKeyringAskingForItsPasswordHoldsUpNeitherTheLoopNorAnythingButGoogle)
{
    change([](AppSettings &s) { s.googleEnabled = true; });
    // Starts closed, so a read blocks until open() is called further down.
    auto keyring = std::make_shared<BlockingSecretStore>();
    // Puts the tokens straight into the items behind the blocking store, which works while it is
    // still closed.
    keyring->withItems([](InMemorySecretStore &items) {
        items.write(QString::fromLatin1(SecretServiceTokenStore::defaultService),
                    QString::fromLatin1(SecretServiceTokenStore::defaultAccount),
                    OAuthTokenBundle::encodeList({OAuthTokenBundle{QStringLiteral("token"), std::nullopt, at(11, 0),
                                                                   QStringLiteral("Ada@Example.org")}}));
    });
    auto background = std::make_shared<BackgroundSecretStore>(keyring);
    LoopbackHTTPServer google;
    // An empty calendar list is enough for the pass to finish, as there are no events to fetch
    // then.
    google.on(QStringLiteral("/calendar/v3/users/me/calendarList"),
              [](const RecordedRequest &) { return FakeResponse::json(R"({"items":[]})"); });
    GoogleSyncEndpoints endpoints;
    endpoints.calendar.endpoint = google.url(QStringLiteral("/"));
    auto backend = std::make_shared<OAuthGoogleSyncBackend>(tokensIn(keyring, background),
                                                            std::make_shared<NetworkHttpClient>(),
                                                            std::make_shared<RecordingUrlOpener>(), clock, settings,
                                                            endpoints);
    CalendarSyncCoordinator::Options options;
    options.clock = clock;
    options.timeZone = QTimeZone::utc();
    CalendarSyncCoordinator overKeyring(settings, meetings, std::make_shared<SystemCalendarProvider>(system), backend,
                                        options);
    // Reading here would block the thread that builds the coordinator, so the accounts stay
    // unknown until a pass has brought them.
    EXPECT_TRUE(overKeyring.googleAccounts().isEmpty()) << "not read at construction";

    bool passed = false;
    // The coroutine reaches its captures through this lambda, so the lambda is a named local that
    // outlives the pass. Calling a temporary one would leave the references dangling after the
    // first suspension.
    const auto pass = [&]() -> QCoro::Task<void> {
        co_await overKeyring.syncNow();
        passed = true;
    };
    auto running = pass();
    // Waits until the read has really reached the keyring. Without this the ticks below might be
    // counted before anything blocks.
    ASSERT_TRUE(keyring->waitForCall());
    // The loop has to turn at least five times while the pass is stuck. A read on this thread
    // would stop it altogether.
    EXPECT_GE(eventLoopTicksWhile([&] { return !passed; }), 5) << "the event loop runs while the keyring asks";
    EXPECT_NE(keyring->lastCaller(), std::this_thread::get_id()) << "never asked on the GUI thread";

    // Lets the blocked read return, after which the pass goes on by itself to the listing.
    keyring->open();
    ASSERT_TRUE(waitUntil([&] { return passed; }));
    EXPECT_EQ(overKeyring.googleAccounts(),
              (QList<GoogleAccountInfo>{{QStringLiteral("ada@example.org"), QStringLiteral("Ada@Example.org")}}));
    // Exactly one listing: the pass waited for the tokens and then asked once, with no extra
    // round.
    EXPECT_EQ(google.requestsTo(QStringLiteral("/calendar/v3/users/me/calendarList")).size(), 1);
}

} // namespace
