/*
 * Runs passes of CalendarSyncCoordinator against scripted calendar sources and checks what they
 * leave in the meeting store, the calendar lists, the settings and the error text. A typical test
 * scripts the fakes, calls sync(), changes what the fakes answer and syncs again, so the second
 * result shows what was kept and what was replaced. The coordinator, the stores and the clock live
 * as long as the test, or until reset() is called. Tests about timing use a Gate to hold a pass
 * open while they look at it. Later tests cover start(), stop(), the two timers and destruction in
 * the middle of a pass.
 */
#include "SyncTestSupport.h"

#include <QMetaObject>

using namespace velmo;
using namespace velmo::test;

namespace {

// Selection ids name the account as well as the calendar. The fake's events table is keyed by the
// bare calendar, "a1", while its eventFailures table takes the full form, "google:a@x:a1".
const QString googleSelected[] = {QStringLiteral("google:a@x:a1"), QStringLiteral("google:a@x:a2"),
                                  QStringLiteral("google:b@x:b1")};

// The helpers fill the fakes and the settings but run no pass, so a test can still add failures or
// gates before its first sync().
class SyncPassTest : public SyncFixture {
protected:
    // Two accounts, three calendars, all selected and past their default selection.
    void twoGoogleAccounts()
    {
        google->addAccount(QStringLiteral("a@x"), {QStringLiteral("a1"), QStringLiteral("a2")}, QStringLiteral("a1"));
        google->addAccount(QStringLiteral("b@x"), {QStringLiteral("b1")}, QStringLiteral("b1"));
        setGoogleEvents(QStringLiteral("old"));
        // Both accounts are recorded as initialized, so a pass adds no primary calendar by itself
        // and the selection stays exactly these three ids.
        change([](AppSettings &s) {
            s.googleEnabled = true;
            s.initializedGoogleAccountIDs = {QStringLiteral("a@x"), QStringLiteral("b@x")};
            s.initializedProviders = {CalendarProviderKind::google};
            for (const QString &id : googleSelected)
                s.selectedCalendarIDs.insert(id);
        });
    }
    void setGoogleEvents(const QString &generation)
    {
        // The whole table is replaced, so a second call with another generation leaves none of the
        // former titles. Start times rise in the order a1, a2, b1 and lie inside the window that
        // begins at 9:45 for a pass at 10:00.
        google->events = {
            {QStringLiteral("a1"), {googleMeeting(QStringLiteral("a1"), QStringLiteral("A1 ") + generation, at(10, 30))}},
            {QStringLiteral("a2"), {googleMeeting(QStringLiteral("a2"), QStringLiteral("A2 ") + generation, at(11, 0))}},
            {QStringLiteral("b1"), {googleMeeting(QStringLiteral("b1"), QStringLiteral("B1 ") + generation, at(11, 30))}},
        };
    }
    // Work is the default calendar, but both are selected here. The selection id is the store's
    // identifier with "eventkit:" in front, while system->failing takes the bare identifier.
    void twoSystemCalendars()
    {
        system->addCalendar(QStringLiteral("work"), QStringLiteral("Work"), true);
        system->addCalendar(QStringLiteral("home"), QStringLiteral("Home"));
        system->addEvent(QStringLiteral("work"), QStringLiteral("Work 1"), at(10, 15));
        system->addEvent(QStringLiteral("home"), QStringLiteral("Home 1"), at(12, 0));
        change([](AppSettings &s) {
            s.systemCalendarEnabled = true;
            s.initializedProviders.insert(CalendarProviderKind::systemCalendar);
            s.selectedCalendarIDs.insert(QStringLiteral("eventkit:work"));
            s.selectedCalendarIDs.insert(QStringLiteral("eventkit:home"));
        });
    }
};

// What a second pass leaves in the store and the lists when parts of Google fail.
TEST_F(SyncPassTest, GoogleFailuresKeepWhatFailedAndReplaceWhatAnswered)
{
    struct Case {
        const char *name;
        QStringList failingAccounts;
        QStringList failingCalendars;
        QStringList titles;
        QStringList calendars;
        QStringList lines;
    };
    const QString down = QStringLiteral("Google Calendar API error (500): down");
    const QStringList all{googleSelected[0], googleSelected[1], googleSelected[2]};
    // Failures work at two levels: an account that cannot list its calendars keeps its old
    // meetings and its old calendar entries, while a failing calendar keeps its meetings alone.
    // Errors are reported per account, and equal ones are merged: in the last case a1 and a2 both
    // fail with "down", yet a@x gets a single line.
    const QList<Case> cases{
        {"every calendar answers", {}, {}, {"A1 new", "A2 new", "B1 new"}, all, {}},
        {"every account fails to list",
         {"a@x", "b@x"},
         {},
         {"A1 old", "A2 old", "B1 old"},
         all,
         {"Google Calendar (a@x): " + down, "Google Calendar (b@x): " + down}},
        {"one account fails to list",
         {"b@x"},
         {},
         {"A1 new", "A2 new", "B1 old"},
         all,
         {"Google Calendar (b@x): " + down}},
        {"one calendar fails", {}, {"google:a@x:a2"}, {"A1 new", "A2 old", "B1 new"}, all,
         {"Google Calendar (a@x): " + down}},
        {"two calendars of one account fail alike",
         {},
         {"google:a@x:a1", "google:a@x:a2"},
         {"A1 old", "A2 old", "B1 new"},
         all,
         {"Google Calendar (a@x): " + down}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store and coordinator for each row; otherwise meetings and failures of the row
        // before would carry over.
        reset();
        twoGoogleAccounts();
        sync();
        // The first pass has to store the old generation, or a failing part would have nothing to
        // keep and the titles below would prove nothing.
        ASSERT_EQ(titles(CalendarProviderKind::google), (QStringList{"A1 old", "A2 old", "B1 old"}));

        setGoogleEvents(QStringLiteral("new"));
        for (const QString &account : c.failingAccounts)
            google->listingFailures.insert(account, QStringLiteral("down"));
        for (const QString &calendar : c.failingCalendars)
            google->eventFailures.insert(calendar, QStringLiteral("down"));
        sync();

        EXPECT_EQ(titles(CalendarProviderKind::google), c.titles);
        EXPECT_EQ(ids(coordinator().googleCalendars()), c.calendars);
        // No failure must give no error at all, not an empty string; several lines are joined by a
        // newline in account order.
        EXPECT_EQ(coordinator().lastError(),
                  c.lines.isEmpty() ? std::nullopt : std::optional<QString>(c.lines.join(QLatin1Char('\n'))));
        EXPECT_FALSE(coordinator().isSyncing());
    }
}

// Keeping old entries is decided account by account. a@x answers without a2, so a2 leaves the list
// and its meeting goes too, although the fake still holds an event for it; b@x does not answer, so
// b1 stays with its meeting.
TEST_F(SyncPassTest, GoogleCalendarsOfAnAccountThatAnsweredAreReplaced)
{
    twoGoogleAccounts();
    sync();
    google->accounts[0].calendars.removeLast(); // a2 is gone
    google->listingFailures.insert(QStringLiteral("b@x"), QStringLiteral("down"));
    sync();
    EXPECT_EQ(ids(coordinator().googleCalendars()), (QStringList{googleSelected[0], googleSelected[2]}));
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"A1 old", "B1 old"}));
}

// Like Google, system calendars fail one at a time: work is refreshed while home keeps its earlier
// meeting. The error must also vanish with the next pass that succeeds.
TEST_F(SyncPassTest, SystemCalendarThatFailsKeepsItsMeetings)
{
    twoSystemCalendars();
    sync();
    ASSERT_EQ(titles(CalendarProviderKind::systemCalendar), (QStringList{"Work 1", "Home 1"}));

    system->addEvent(QStringLiteral("work"), QStringLiteral("Work 2"), at(13, 0));
    system->addEvent(QStringLiteral("home"), QStringLiteral("Home 2"), at(14, 0));
    system->failing.insert(QStringLiteral("home"), QStringLiteral("Cannot open the calendar"));
    sync();
    // Titles come grouped by calendar, not sorted by start: Work 2 at 13:00 stands before Home 1
    // at 12:00. Home 2 is missing because home failed after it was added.
    EXPECT_EQ(titles(CalendarProviderKind::systemCalendar), (QStringList{"Work 1", "Work 2", "Home 1"}));
    EXPECT_EQ(coordinator().lastError(), QStringLiteral("System Calendar: Cannot open the calendar"));

    system->failing.clear();
    sync();
    EXPECT_EQ(titles(CalendarProviderKind::systemCalendar), (QStringList{"Work 1", "Work 2", "Home 1", "Home 2"}));
    EXPECT_EQ(coordinator().lastError(), std::nullopt);
}

TEST_F(SyncPassTest, BothSourcesFailingGiveTheSystemLineFirst)
{
    twoSystemCalendars();
    twoGoogleAccounts();
    // Both calendars fail with the same text, so the expected error has one system line rather
    // than two.
    system->failing.insert(QStringLiteral("work"), QStringLiteral("busy"));
    system->failing.insert(QStringLiteral("home"), QStringLiteral("busy"));
    google->listingFailures.insert(QStringLiteral("a@x"), QStringLiteral("down"));
    sync();
    EXPECT_EQ(coordinator().lastError(),
              QStringLiteral("System Calendar: busy\nGoogle Calendar (a@x): Google Calendar API error (500): down"));
    // The meetings that did arrive are there all the same, and so are the breaks.
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"B1 old"}));
}

// Being unusable differs from failing: a failure keeps the old meetings and reports a line,
// whereas an unavailable store or a Google without accounts loses its meetings and reports
// nothing.
TEST_F(SyncPassTest, UnusableOrSwitchedOffSourcesAreEmptiedWithoutError)
{
    twoSystemCalendars();
    twoGoogleAccounts();
    sync();
    ASSERT_EQ(coordinator().systemCalendars().size(), 2);
    ASSERT_EQ(coordinator().googleCalendars().size(), 3);

    system->available = false;
    google->accounts.clear();
    sync();
    // The provider's key itself must be gone; titles() could not tell a missing entry from an
    // empty list.
    EXPECT_FALSE(hasEntry(CalendarProviderKind::systemCalendar));
    EXPECT_FALSE(hasEntry(CalendarProviderKind::google));
    EXPECT_EQ(coordinator().systemCalendarAccess(), SystemCalendarAccess::restricted);
    // The calendar lists survive while a source is enabled but unusable. They are emptied below,
    // once the settings switch the source off.
    EXPECT_EQ(coordinator().systemCalendars().size(), 2);
    EXPECT_EQ(coordinator().googleCalendars().size(), 3);
    EXPECT_FALSE(coordinator().isGoogleConnected());
    EXPECT_EQ(coordinator().lastError(), std::nullopt);

    change([](AppSettings &s) {
        s.systemCalendarEnabled = false;
        s.googleEnabled = false;
    });
    sync();
    EXPECT_TRUE(coordinator().systemCalendars().isEmpty());
    EXPECT_TRUE(coordinator().googleCalendars().isEmpty());
}

// With nothing selected before, the first listing that is not empty picks one calendar: the
// default if there is one, else the first by title. Zeta wins over Beta as the default; Alpha wins
// over beta although beta was added first.
TEST_F(SyncPassTest, FirstSystemListingSelectsOneCalendar)
{
    struct Case {
        const char *name;
        QList<std::pair<QString, bool>> calendars; // identifier (also title), default
        QSet<QString> selected;
    };
    const QList<Case> cases{
        {"the default calendar", {{"Beta", false}, {"Zeta", true}}, {"eventkit:Zeta"}},
        {"the first by title without a default", {{"beta", false}, {"Alpha", false}}, {"eventkit:Alpha"}},
        {"nothing from an empty listing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        for (const auto &[name, isDefault] : c.calendars)
            system->addCalendar(name, name, isDefault);
        change([](AppSettings &s) { s.systemCalendarEnabled = true; });
        sync();
        EXPECT_EQ(selection(), c.selected);
        // An empty listing must not count as the first one. If it did, a user whose calendars turn
        // up later would never get a default selection.
        EXPECT_EQ(settings->settings().initializedProviders.contains(CalendarProviderKind::systemCalendar),
                  !c.calendars.isEmpty());
    }

    // A calendar that appears later stays unselected.
    system->addCalendar(QStringLiteral("Later"), QStringLiteral("Later"), true);
    // This goes on from the last row, whose empty listing left the provider uninitialized, so
    // Later is still picked as the first calendar seen. Another, added after that, is not. A row
    // with calendars placed last would change this result.
    sync();
    EXPECT_EQ(selection(), (QSet<QString>{"eventkit:Later"}));
    system->addCalendar(QStringLiteral("Another"), QStringLiteral("Another"));
    sync();
    EXPECT_EQ(selection(), (QSet<QString>{"eventkit:Later"}));
}

// Each account takes a different path. new@x gets its primary, main, although other is listed
// first. chosen@x already has c2 selected, so its primary c1 is not added. known@x was initialized
// before and stays without a selection. plain@x has no primary and gets p2, the first in listing
// order, not by name.
TEST_F(SyncPassTest, GoogleAccountsSeenForTheFirstTimeGetTheirPrimaryCalendar)
{
    google->addAccount(QStringLiteral("new@x"), {QStringLiteral("other"), QStringLiteral("main")}, QStringLiteral("main"));
    google->addAccount(QStringLiteral("chosen@x"), {QStringLiteral("c1"), QStringLiteral("c2")}, QStringLiteral("c1"));
    google->addAccount(QStringLiteral("known@x"), {QStringLiteral("k1")}, QStringLiteral("k1"));
    google->addAccount(QStringLiteral("plain@x"), {QStringLiteral("p2"), QStringLiteral("p1")});
    change([](AppSettings &s) {
        s.googleEnabled = true;
        s.selectedCalendarIDs = {QStringLiteral("google:chosen@x:c2")};
        s.initializedGoogleAccountIDs = {QStringLiteral("known@x")};
    });
    sync();
    EXPECT_EQ(selection(), (QSet<QString>{"google:new@x:main", "google:chosen@x:c2", "google:plain@x:p2"}));
    // The accounts that needed no default are recorded as well, so none of the four is treated as
    // new in a later pass.
    EXPECT_EQ(settings->settings().initializedGoogleAccountIDs,
              (QSet<QString>{"new@x", "chosen@x", "known@x", "plain@x"}));
    EXPECT_TRUE(settings->settings().initializedProviders.contains(CalendarProviderKind::google));
}

// The older form, "google:team", names no account, and here two accounts list team. It becomes
// "google:a@x:team" and counts as the choice of a@x, so its primary, mine, is not added even
// though the account was never initialized. The system selection must pass through untouched while
// that source is off.
TEST_F(SyncPassTest, OlderSelectionFormIsRewrittenAndCountsAsTheAccountsChoice)
{
    google->addAccount(QStringLiteral("a@x"), {QStringLiteral("mine"), QStringLiteral("team")}, QStringLiteral("mine"));
    google->addAccount(QStringLiteral("b@x"), {QStringLiteral("team")});
    google->events.insert(QStringLiteral("team"), {googleMeeting(QStringLiteral("team"), QStringLiteral("Team"), at(11, 0))});
    change([](AppSettings &s) {
        s.googleEnabled = true;
        s.selectedCalendarIDs = {QStringLiteral("google:team"), QStringLiteral("eventkit:work")};
        s.initializedGoogleAccountIDs = {QStringLiteral("b@x")};
    });
    sync();
    // The first account listing the calendar takes the old selection over.
    EXPECT_EQ(selection(), (QSet<QString>{"google:a@x:team", "eventkit:work"}));
    // A single Team shows that the shared calendar was not also read through b@x.
    EXPECT_EQ(titles(CalendarProviderKind::google), (QStringList{"Team"}));
}

// Without a listing there is no telling which account owns "google:team", so the old form has to
// wait for a later pass. The account must not be recorded either, since a recorded account gets no
// default selection any more.
TEST_F(SyncPassTest, NothingListedChangesNoSelection)
{
    google->addAccount(QStringLiteral("a@x"), {QStringLiteral("team")});
    google->listingFailures.insert(QStringLiteral("a@x"), QStringLiteral("down"));
    change([](AppSettings &s) {
        s.googleEnabled = true;
        s.selectedCalendarIDs = {QStringLiteral("google:team")};
    });
    sync();
    EXPECT_EQ(selection(), (QSet<QString>{"google:team"}));
    EXPECT_TRUE(settings->settings().initializedGoogleAccountIDs.isEmpty());
}

// The clock moves five seconds while Google is listing. The window still counts from the start of
// the pass, 10:00:00, giving 9:45 on the 5th to 10:00 on the 7th, whereas the sync date is read at
// the end and gives 10:00:05.
TEST_F(SyncPassTest, WindowRunsFromAQuarterHourBackToTwoDaysAheadAndTheDateIsTheEnd)
{
    twoGoogleAccounts();
    google->duringListing = [this] { clock->advance(5); };
    sync();
    ASSERT_FALSE(google->windows.isEmpty());
    EXPECT_EQ(google->windows.first().first, at(9, 45));
    EXPECT_EQ(google->windows.first().second, at(10, 0, 7));
    EXPECT_EQ(coordinator().lastSyncDate(), at(10, 0).addSecs(5));
}

TEST_F(SyncPassTest, CallDuringARunningPassReturnsAtOnceAndIsNotRepeated)
{
    twoGoogleAccounts();
    Gate gate;
    google->listingGate = &gate;
    // The task is kept rather than awaited: the pass runs up to the closed gate before syncNow()
    // returns, which is why isSyncing() can be checked on the next line.
    auto first = coordinator().syncNow();
    ASSERT_TRUE(coordinator().isSyncing());
    // This must finish while the gate is still closed; a call that waited for the running pass
    // would hang here until the time limit.
    await(coordinator().syncNow(), 1000);
    EXPECT_EQ(google->listings, 1);
    EXPECT_TRUE(coordinator().isSyncing());
    gate.open();
    // Awaiting the first pass also makes sure it is done with the gate, a local of this test that
    // the fake holds by plain pointer.
    await(std::move(first));
    EXPECT_FALSE(coordinator().isSyncing());
    // Still one listing: the second call was dropped, not queued for after the first.
    EXPECT_EQ(google->listings, 1);
}

// The exception is not one of the calendar error types, so it stands for anything unexpected. It
// must become an error text and clear the syncing flag; a flag left set would turn later calls
// away as if a pass were running.
TEST_F(SyncPassTest, ASourceThatThrowsStillEndsThePass)
{
    twoGoogleAccounts();
    google->duringListing = [] { throw std::runtime_error("unforeseen"); };
    await(coordinator().syncNow());
    EXPECT_FALSE(coordinator().isSyncing());
    EXPECT_TRUE(coordinator().lastError().has_value());
    google->duringListing = nullptr;
    await(coordinator().syncNow());
    // The listing that threw is counted too, so two means that the second pass really reached
    // Google.
    EXPECT_EQ(google->listings, 2) << "the next pass runs";
}

TEST_F(SyncPassTest, EqualValuesNotifyNobody)
{
    twoSystemCalendars();
    twoGoogleAccounts();
    sync();
    // Connected only after a first pass, so the changes from the initial empty state are not
    // recorded.
    QStringList notified;
    // Each notification, named.
    auto count = [&](auto signal, const char *name) {
        QObject::connect(&coordinator(), signal, &coordinator(), [&notified, name] { notified.append(name); });
    };
    count(&CalendarSyncCoordinator::isSyncingChanged, "isSyncing");
    count(&CalendarSyncCoordinator::lastSyncDateChanged, "lastSyncDate");
    count(&CalendarSyncCoordinator::lastErrorChanged, "lastError");
    count(&CalendarSyncCoordinator::systemCalendarsChanged, "systemCalendars");
    count(&CalendarSyncCoordinator::googleCalendarsChanged, "googleCalendars");
    count(&CalendarSyncCoordinator::googleAccountsChanged, "googleAccounts");
    count(&CalendarSyncCoordinator::systemCalendarAccessChanged, "systemCalendarAccess");
    count(&CalendarSyncCoordinator::isGoogleConnectedChanged, "isGoogleConnected");
    count(&CalendarSyncCoordinator::googleAccountEmailChanged, "googleAccountEmail");
    sync();
    // The clock has not moved, so even the sync date is equal. What remains is the flag going on
    // and off.
    EXPECT_EQ(notified, (QStringList{"isSyncing", "isSyncing"}));

    clock->advance(60);
    google->listingFailures.insert(QStringLiteral("a@x"), QStringLiteral("down"));
    notified.clear();
    sync();
    // The order is part of the check: the error and the date are announced before the flag drops,
    // so a listener to the end of a pass finds them up to date. The calendar list stays silent
    // because the failing account keeps its old entries.
    EXPECT_EQ(notified, (QStringList{"isSyncing", "lastError", "lastSyncDate", "isSyncing"}));
}

// Covers the ceiling as well: 1e12 comes back as 86400 seconds, one day. NaN needs a row of its
// own because it compares false with every number, so a careless comparison could let it through.
TEST_F(SyncPassTest, SyncIntervalHasAFloorOfThirtySeconds)
{
    const QList<std::pair<double, double>> cases{{10, 30}, {0, 30}, {-5, 30}, {30, 30}, {45, 45},
                                                 {std::nan(""), 30}, {1e12, 86400}};
    for (const auto &[stored, used] : cases)
        EXPECT_EQ(CalendarSyncCoordinator::effectiveSyncInterval(stored), used) << stored;
}

// Launching goes on while the calendar store is still being started; the
// first pass waits for it, not the caller.
TEST_F(SyncPassTest, AStoreStillBeingReachedHoldsUpNeitherTheCoordinatorNorStart)
{
    Gate connecting;
    // Set before the first call to coordinator(), which is what builds the coordinator, so
    // construction is covered as well as start().
    system->connectionGate = &connecting;
    twoSystemCalendars();
    coordinator().start();
    EXPECT_TRUE(coordinator().isBreakTimerRunning());
    EXPECT_TRUE(coordinator().isSyncing());
    EXPECT_EQ(coordinator().systemCalendarAccess(), SystemCalendarAccess::notDetermined);
    EXPECT_TRUE(system->queries.isEmpty());

    connecting.open();
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    // The fake counts availability questions asked before the connection was there. Zero means the
    // pass waited for connect() first, instead of blocking the thread.
    EXPECT_EQ(system->blockingQueries, 0);
    EXPECT_EQ(coordinator().systemCalendarAccess(), SystemCalendarAccess::authorized);
    EXPECT_EQ(titles(CalendarProviderKind::systemCalendar), (QStringList{"Work 1", "Home 1"}));
    coordinator().stop();
}

TEST_F(SyncPassTest, StartRunsAPassAndBothTimersStopStopsThem)
{
    twoGoogleAccounts();
    change([](AppSettings &s) { s.breakSettings.enabled = true; });
    coordinator().start();
    EXPECT_EQ(coordinator().syncTimerInterval(), 120.0);
    EXPECT_TRUE(coordinator().isBreakTimerRunning());
    // Read before the pass is awaited: the breaks are already in the store when start() returns.
    EXPECT_EQ(meetings->scheduledBreaks().size(), 4);
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    EXPECT_EQ(google->listings, 1);

    // The sync timer starts a pass; the break timer recomputes from the time it fires.
    QTimer *syncTimer = nullptr;
    QTimer *breakTimer = nullptr;
    // The timers have no names here and are told apart by interval: 60000 ms is the break timer,
    // and the sync timer has 120000. A sync interval of 60 seconds would make them
    // indistinguishable.
    for (QTimer *timer : coordinator().findChildren<QTimer *>())
        (timer->interval() == 60000 ? breakTimer : syncTimer) = timer;
    ASSERT_TRUE(syncTimer && breakTimer);
    // Invoked by name, since QTimer::timeout is a private signal that code outside the class
    // cannot emit. The test thus needs no real two minutes.
    QMetaObject::invokeMethod(syncTimer, "timeout");
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    EXPECT_EQ(google->listings, 2);
    clock->set(at(13, 2));
    QMetaObject::invokeMethod(breakTimer, "timeout");
    ASSERT_FALSE(meetings->scheduledBreaks().isEmpty());
    EXPECT_GE(meetings->scheduledBreaks().first().startTime, at(13, 2));

    coordinator().stop();
    EXPECT_EQ(coordinator().syncTimerInterval(), std::nullopt);
    EXPECT_FALSE(coordinator().isBreakTimerRunning());
    // A new interval must not bring the timer back while the coordinator is stopped. It is
    // remembered all the same and shows up as 45 after the next start.
    coordinator().updateSyncInterval(45);
    EXPECT_EQ(coordinator().syncTimerInterval(), std::nullopt);

    // Starting again replaces the timers rather than adding to them, and
    // runs one more pass each time.
    coordinator().start();
    coordinator().start();
    // No event loop has run since the two starts, so timers merely marked with deleteLater() would
    // still be counted here.
    EXPECT_EQ(coordinator().findChildren<QTimer *>().size(), 2);
    EXPECT_EQ(coordinator().syncTimerInterval(), 45.0);
    ASSERT_TRUE(waitUntil([&] { return !coordinator().isSyncing(); }));
    // One listing from the first start, one from the fired timer and two from the restarts.
    EXPECT_EQ(google->listings, 4);
}

TEST_F(SyncPassTest, DestroyedDuringAPassEndsQuietly)
{
    twoGoogleAccounts();
    Gate gate;
    google->listingGate = &gate;
    {
        CalendarSyncCoordinator::Options options;
        options.clock = clock;
        // Built by hand because the fixture's own coordinator is private to it and can be dropped
        // only through reset(), which would replace the store and the fakes as well. The gate is
        // declared outside the block so that it outlives this coordinator.
        auto doomed = std::make_unique<CalendarSyncCoordinator>(
            settings, meetings, std::make_shared<SystemCalendarProvider>(system), google, options);
        doomed->start();
        // Proves the pass is suspended inside the listing at the moment the coordinator is
        // destroyed; otherwise the test would exercise nothing.
        ASSERT_EQ(gate.waiting, 1);
    }
    gate.open();
    EXPECT_TRUE(waitUntil([&] { return gate.waiting == 0; }));
    // The store outlives the coordinator, so a pass that went on after destruction could still
    // write to it. No entry means that it did not.
    EXPECT_FALSE(hasEntry(CalendarProviderKind::google));
}

} // namespace
