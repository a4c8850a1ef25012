/*
 * Runs the periodic calendar sync and publishes its state through change signals. A timer or a
 * user action leads to syncNow(), which refreshes the connection state, reads each enabled source,
 * puts the meetings into the meeting store and ends with the errors, the breaks and the sync date.
 * m_isSyncing lets one pass run at a time. The meetings last read are kept per calendar, so that a
 * failed read can fall back on them. The coroutines can outlive the coordinator, so they check a
 * QPointer after an await before they touch its members again.
 */
#include "Services/CalendarSyncCoordinator.h"

#include "Models/VelmoError.h"
#include "Services/CalendarSelection.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace velmo {

namespace {

const QString systemLinePrefix = QString(systemCalendarDisplayName) + QStringLiteral(": ");
const QString onlineAccountsProgram = QStringLiteral("gnome-control-center");
const QStringList onlineAccountsArguments{QStringLiteral("online-accounts")};

// The user-facing text of whatever a source or the sign-in threw.
QString failureDescription(const std::exception_ptr &failure)
{
    // The two-argument call selects the other overload, so this does not recurse.
    return velmo::failureDescription(failure, QStringLiteral("Unknown error"));
}

QString googleLine(const GoogleCalendarErrorEntry &entry)
{
    return QString(googleCalendarDisplayName) + QStringLiteral(" (") + entry.account.email + QStringLiteral("): ") +
           entry.description();
}

// Keeps the joined error text short: three calendars that fail with the same description give one
// line, not three. The order of first appearance is kept.
void appendOnce(QStringList *lines, const QString &line)
{
    if (!lines->contains(line))
        lines->append(line);
}

// The first meeting with a given id wins (a calendar shared by two accounts),
// then by start, equal starts in the order gathered.
QList<Meeting> uniqueByStart(const QList<Meeting> &gathered)
{
    // Duplicates go first, in gathering order, and only then is the list sorted. Gathered as A at
    // 10:00, B at 09:00 and A again, the result is B, A. A stable sort is needed to keep meetings
    // with equal starts from changing places between passes.
    QList<Meeting> meetings;
    QSet<QUuid> seen;
    for (const Meeting &meeting : gathered) {
        if (!seen.contains(meeting.id)) {
            seen.insert(meeting.id);
            meetings.append(meeting);
        }
    }
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const Meeting &a, const Meeting &b) { return a.startTime < b.startTime; });
    return meetings;
}

// The field is written before the signal goes out, so a directly connected slot that calls the
// getter sees the new value. An equal value emits nothing, which lets callers set state freely
// without waking listeners.
template <typename T, typename Signal>
void assign(CalendarSyncCoordinator *owner, T &field, const T &value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(owner->*changed)();
}

} // namespace

QString systemCalendarPermissionDeniedText()
{
    return QString(systemCalendarDisplayName) + QStringLiteral(" permission was not granted.");
}

namespace {

// Works on a copy and fills in the system clock only when the caller gave none, so a clock passed
// in is the one used throughout.
CalendarSyncCoordinator::Options withClock(CalendarSyncCoordinator::Options options)
{
    if (!options.clock)
        options.clock = std::make_shared<SystemClock>();
    return options;
}

} // namespace

// settingsStore and options are copied rather than moved, because both are used in more than one
// argument and C++ does not fix the order in which arguments are evaluated. A move could leave the
// backend with an empty pointer.
CalendarSyncCoordinator::CalendarSyncCoordinator(std::shared_ptr<SettingsStore> settingsStore,
                                                 std::shared_ptr<MeetingStore> meetingStore,
                                                 std::shared_ptr<SystemCalendarProvider> systemCalendarProvider,
                                                 std::shared_ptr<OAuthTokenStore> tokenStore,
                                                 std::shared_ptr<HTTPClient> httpClient,
                                                 std::shared_ptr<UrlOpener> urlOpener, Options options,
                                                 QObject *parent)
    : CalendarSyncCoordinator(settingsStore, std::move(meetingStore), std::move(systemCalendarProvider),
                              std::make_shared<OAuthGoogleSyncBackend>(std::move(tokenStore), std::move(httpClient),
                                                                       std::move(urlOpener),
                                                                       withClock(options).clock, settingsStore),
                              withClock(options), parent)
{
}

// The parameter settingsStore is empty once it has been moved into its member, so the credentials
// source is built from m_settingsStore. That member therefore has to be declared before
// m_credentials, as members are initialised in order of declaration. A missing time zone,
// credentials source or launcher falls back to the system's or the application's own.
CalendarSyncCoordinator::CalendarSyncCoordinator(std::shared_ptr<SettingsStore> settingsStore,
                                                 std::shared_ptr<MeetingStore> meetingStore,
                                                 std::shared_ptr<SystemCalendarProvider> systemCalendarProvider,
                                                 std::shared_ptr<GoogleSyncBackend> google, Options options,
                                                 QObject *parent)
    : QObject(parent), m_settingsStore(std::move(settingsStore)), m_meetingStore(std::move(meetingStore)),
      m_systemCalendarProvider(std::move(systemCalendarProvider)), m_google(std::move(google)),
      m_clock(withClock(options).clock),
      m_timeZone(options.timeZone.value_or(QTimeZone::systemTimeZone())),
      m_credentials(options.credentials ? std::move(*options.credentials)
                                        : GoogleCredentialsSource::forApplication(m_settingsStore)),
      m_launcher(options.launcher ? std::move(options.launcher) : std::make_shared<SystemProgramLauncher>())
{
    // Starts a connection to the calendar store if that source is enabled; the constructor does
    // not wait for it, and the access state follows when it completes.
    refreshConnectionMetadata(whenSystemCalendarEnabled);
}

QCoro::Task<void> CalendarSyncCoordinator::connectToSystemCalendar()
{
    // The task may be discarded by its caller and the coordinator destroyed while the connection
    // is pending. The local shared pointer keeps the provider alive over the await, and the
    // QPointer turns null when the coordinator is gone.
    QPointer<CalendarSyncCoordinator> self(this);
    const auto provider = m_systemCalendarProvider;
    co_await provider->connect();
    if (self)
        setSystemCalendarAccess(provider->authorizationState());
}

CalendarSyncCoordinator::~CalendarSyncCoordinator() = default;

QList<CalendarDescriptor> CalendarSyncCoordinator::googleCalendars(const QString &accountID) const
{
    // Calendars without an account match no id here, although googleAccountKey() groups them under
    // "default".
    QList<CalendarDescriptor> calendars;
    for (const auto &calendar : m_googleCalendars) {
        if (calendar.accountID && *calendar.accountID == accountID)
            calendars.append(calendar);
    }
    return calendars;
}

ResolvedGoogleOAuthCredentials CalendarSyncCoordinator::resolvedGoogleCredentials() const
{
    return m_credentials.resolve();
}

// --- Timers -----------------------------------------------------------------

void CalendarSyncCoordinator::start()
{
    // Must be set before rescheduleTimer(), which does nothing while it is false.
    m_started = true;
    refreshConnectionMetadata(whenSystemCalendarEnabled);
    refreshBreaks(m_clock->now());
    rescheduleTimer();

    // Calling start() twice is allowed: the old timer is deleted first, so two never run side by
    // side. Deleting a null pointer does nothing, which covers the first call.
    delete m_breakTimer;
    m_breakTimer = new QTimer(this);
    m_breakTimer->setInterval(std::chrono::milliseconds(qint64(breakRefreshIntervalSeconds * 1000)));
    connect(m_breakTimer, &QTimer::timeout, this, [this] { refreshBreaks(m_clock->now()); });
    m_breakTimer->start();

    // The sync timer fires only after a full interval, so the first pass is started by hand.
    startBackgroundSync();
}

void CalendarSyncCoordinator::stop()
{
    // Only the timers end here; a pass that is already running goes on to its end. The pointers
    // are reset because syncTimerInterval(), isBreakTimerRunning() and the next start() look at
    // them.
    m_started = false;
    delete m_syncTimer;
    m_syncTimer = nullptr;
    delete m_breakTimer;
    m_breakTimer = nullptr;
}

double CalendarSyncCoordinator::effectiveSyncInterval(double storedSeconds)
{
    // NaN compares false with everything and would slip through the range tests, so it is caught
    // by isfinite(). Infinity gives the minimum too, not the maximum.
    if (!std::isfinite(storedSeconds) || storedSeconds <= minimumSyncIntervalSeconds)
        return minimumSyncIntervalSeconds;
    // A timer holds whole milliseconds in an int.
    return std::min(storedSeconds, AppSettings::maximumSyncIntervalSeconds);
}

void CalendarSyncCoordinator::rescheduleTimer()
{
    // After stop() nothing runs until the next start(), which makes the timer anew.
    if (!m_started)
        return;
    // A new timer counts from zero, so changing the interval also restarts the wait. An effective
    // interval of 90.5 s becomes 90500 ms.
    delete m_syncTimer;
    m_syncTimer = new QTimer(this);
    const double interval = effectiveSyncInterval(m_settingsStore->settings().syncIntervalSeconds);
    m_syncTimer->setInterval(std::chrono::milliseconds(qint64(std::llround(interval * 1000))));
    connect(m_syncTimer, &QTimer::timeout, this, &CalendarSyncCoordinator::startBackgroundSync);
    m_syncTimer->start();
}

std::optional<double> CalendarSyncCoordinator::syncTimerInterval() const
{
    // None after stop() or before the first start(). The value is the effective interval the timer
    // runs at, which can differ from the stored setting.
    if (!m_syncTimer || !m_syncTimer->isActive())
        return std::nullopt;
    return m_syncTimer->interval() / 1000.0;
}

bool CalendarSyncCoordinator::isBreakTimerRunning() const
{
    return m_breakTimer && m_breakTimer->isActive();
}

void CalendarSyncCoordinator::startBackgroundSync()
{
    // syncNow() catches every failure of its sources, so nothing is lost with the discarded task.
    [[maybe_unused]] auto running = syncNow();
}

void CalendarSyncCoordinator::refreshBreaks(const QDateTime &now)
{
    // Hands over the full set of upcoming breaks in place of the earlier one, computed from the
    // given time. Calling it again is harmless, so the timer, the sync pass and a settings change
    // all do so.
    m_meetingStore->replaceScheduledBreaks(BreakScheduleGenerator::upcomingBreaks(
        m_settingsStore->settings().breakSettings, now, breakHorizonSeconds, maxUpcomingBreaks,
        breakCoincidenceToleranceSeconds, m_timeZone));
}

void CalendarSyncCoordinator::refreshConnectionMetadata()
{
    refreshConnectionMetadata(always);
}

// When Google is off and the reach is not `always`, the account fields keep the values they last
// had. A set m_isGoogleConnected therefore does not mean that Google is enabled, and the pass
// tests both.
void CalendarSyncCoordinator::refreshConnectionMetadata(SystemCalendarReach reach)
{
    // Reaching the calendar store starts its service and loads its libraries:
    // what runs by itself leaves it alone while the system calendar is off,
    // and the settings window or enabling it reach it when shown or asked.
    // Until the store is reached its access stays as it was; the connection
    // brings it up to date.
    if (m_systemCalendarProvider->isConnected())
        setSystemCalendarAccess(m_systemCalendarProvider->authorizationState());
    else if (reach == always || m_settingsStore->settings().systemCalendarEnabled)
        // connectToSystemCalendar() never throws, so nothing is lost with the discarded task.
        [[maybe_unused]] auto connecting = connectToSystemCalendar();
    // Likewise the tokens: a pass with Google off leaves them unread, so the
    // keyring is not woken for nothing.
    if (reach == always || m_settingsStore->settings().googleEnabled) {
        // The accounts are stored first because the connected flag and the address are derived
        // from them. With several accounts, the address is that of the first.
        setGoogleAccounts(m_google->connectedAccounts());
        setIsGoogleConnected(!m_googleAccounts.isEmpty());
        setGoogleAccountEmail(m_googleAccounts.isEmpty() ? std::nullopt
                                                         : std::optional<QString>(m_googleAccounts.first().email));
    }
}

// --- The pass ---------------------------------------------------------------
//
// Every step after an await first checks that the coordinator is still there;
// the providers and stores that a step uses are held by the step itself.

QCoro::Task<void> CalendarSyncCoordinator::syncNow()
{
    // A call made during a pass returns at once; it neither waits for that pass nor queues
    // another.
    if (m_isSyncing)
        co_return;
    QPointer<CalendarSyncCoordinator> self(this);
    // Set before the first await, since other calls can get in as soon as this one is suspended.
    setIsSyncing(true);
    setLastError(std::nullopt);
    // The first pass after launching waits here for the calendar store,
    // without holding up the loop.
    if (m_settingsStore->settings().systemCalendarEnabled) {
        // The local copy keeps the provider alive while the call is suspended, even if the
        // coordinator and its own pointer go away.
        const auto provider = m_systemCalendarProvider;
        co_await provider->connect();
        if (!self)
            co_return;
    }
    // Likewise for the keyring, which may be asking for its password: the
    // client secret and the tokens are read in the background.
    if (m_settingsStore->settings().googleEnabled) {
        const auto settings = m_settingsStore;
        const auto google = m_google;
        co_await settings->clientSecretSettled();
        co_await google->loadAccounts();
        if (!self)
            co_return;
    }
    // Has to follow the two waits above: the access state and the account list it reads decide
    // below which sources are synced.
    refreshConnectionMetadata(whenSystemCalendarEnabled);

    // One reading of the clock fixes both ends of the window and the breaks, so that a slow source
    // does not shift them against each other.
    const QDateTime now = m_clock->now();
    const PassWindow window{now.addMSecs(qint64(-windowPastSeconds * 1000)),
                            now.addMSecs(qint64(windowAheadSeconds * 1000))};
    // The switches hold for the whole pass, whatever the user does meanwhile.
    const bool systemCalendarEnabled = m_settingsStore->settings().systemCalendarEnabled;
    const bool googleEnabled = m_settingsStore->settings().googleEnabled;
    QStringList systemErrors;
    QStringList googleErrors;

    // A source that fails in a way nobody foresaw still ends the pass, so the
    // running flag clears and the next pass is not skipped forever.
    if (systemCalendarEnabled && m_systemCalendarAccess == SystemCalendarAccess::authorized) {
        // The error list lives in this coroutine's frame, which stays in place while the awaited
        // call writes to it through the pointer.
        try {
            co_await syncSystemCalendars(window, &systemErrors);
        } catch (...) {
            // Touches only locals, because the coordinator may be gone by now; that is checked
            // right after.
            appendOnce(&systemErrors, systemLinePrefix + failureDescription(std::current_exception()));
        }
        if (!self)
            co_return;
    } else {
        // A source that is switched off loses its list of calendars. One that is on but not
        // authorised keeps the list, and only its meetings are removed.
        if (!systemCalendarEnabled)
            setSystemCalendars({});
        clearSource(CalendarProviderKind::systemCalendar);
    }

    if (googleEnabled && m_isGoogleConnected) {
        try {
            co_await syncGoogle(window, &googleErrors);
        } catch (...) {
            appendOnce(&googleErrors, failureDescription(std::current_exception()));
        }
        if (!self)
            co_return;
    } else {
        // The same distinction as for the system calendar: switched off empties the list, while
        // enabled without an account clears only the meetings.
        if (!googleEnabled)
            setGoogleCalendars({});
        clearSource(CalendarProviderKind::google);
    }

    // System errors come before Google's, one per line. With no errors the text stays cleared, as
    // it was at the start of the pass.
    const QStringList errors = systemErrors + googleErrors;
    if (!errors.isEmpty())
        setLastError(errors.join(QLatin1Char('\n')));
    // Uses the start of the pass, whereas the sync date below takes a fresh reading for its end.
    refreshBreaks(now);
    setLastSyncDate(m_clock->now());
    // Comes last, so that whoever reacts to the end of the pass finds the error and the date
    // already in place.
    setIsSyncing(false);
}

// Each selected calendar is read on its own, so that one that fails keeps
// the meetings it gave last time while the others are brought up to date.
QCoro::Task<void> CalendarSyncCoordinator::syncSystemCalendars(PassWindow window, QStringList *errors)
{
    // The window is passed by value because a reference parameter of a coroutine could dangle
    // after a suspension. `errors` points into the awaiting pass and stays valid as long as this
    // runs.
    QPointer<CalendarSyncCoordinator> self(this);
    const auto provider = m_systemCalendarProvider;
    const auto settingsStore = m_settingsStore;

    QList<CalendarDescriptor> calendars;
    try {
        // If the list itself cannot be read, the method leaves before it changes anything, so the
        // calendars and meetings of the last pass stay.
        calendars = co_await provider->fetchCalendars();
    } catch (...) {
        if (self)
            appendOnce(errors, systemLinePrefix + failureDescription(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    setSystemCalendars(calendars);
    // Has to come before the settings are read below. On the first pass the selection would
    // otherwise be empty and no calendar would be read.
    ensureDefaultSelectionIfNeeded(CalendarProviderKind::systemCalendar, calendars);

    // Read again: the default selection just made counts.
    const AppSettings settings = settingsStore->settings();
    QHash<QString, QList<Meeting>> byCalendar;
    QList<Meeting> meetings;
    for (const CalendarDescriptor &calendar : std::as_const(calendars)) {
        if (!settings.selectedCalendarIDs.contains(calendar.id))
            continue;
        // Each fetch asks for a single id, so an exception can be tied to one calendar.
        QSet<QString> onlyThisCalendar;
        onlyThisCalendar.insert(calendar.id);
        QList<Meeting> calendarMeetings;
        try {
            calendarMeetings = co_await provider->fetchMeetings(window.from, window.to, onlyThisCalendar,
                                                                settings.defaultCalendarReminderRule,
                                                                settings.skipAllDayEvents);
        } catch (...) {
            if (!self)
                co_return;
            appendOnce(errors, systemLinePrefix + failureDescription(std::current_exception()));
            // For a calendar that has not been read before, value() gives an empty list, so its
            // first failure simply adds no meetings.
            calendarMeetings = m_systemMeetingsByCalendar.value(calendar.id);
        }
        if (!self)
            co_return;
        byCalendar.insert(calendar.id, calendarMeetings);
        meetings += calendarMeetings;
    }
    // The new map replaces the old one whole and so forgets calendars that are no longer selected.
    // If one is selected again and its read fails, it shows nothing instead of outdated meetings.
    // The store is updated once, after all calendars have been read.
    m_systemMeetingsByCalendar = std::move(byCalendar);
    m_meetingStore->replaceSyncedMeetings(meetings, CalendarProviderKind::systemCalendar);
}

// An account whose calendar list cannot be read keeps the calendars and
// meetings it had; of the accounts that answered, each selected calendar is
// read on its own and one that fails keeps its previous meetings.
QCoro::Task<void> CalendarSyncCoordinator::syncGoogle(PassWindow window, QStringList *errors)
{
    QPointer<CalendarSyncCoordinator> self(this);
    const auto google = m_google;
    const auto settingsStore = m_settingsStore;

    const GoogleCalendarsResult listed = co_await google->fetchCalendarsWithErrors();
    if (!self)
        co_return;
    // Starts with the listing errors and later collects those of the meeting reads, so that both
    // are reported together at the end.
    QList<GoogleCalendarErrorEntry> failures = listed.errors;
    QSet<QString> unlistedAccounts;
    for (const auto &failure : listed.errors)
        unlistedAccounts.insert(failure.account.id);

    QList<CalendarDescriptor> calendars;
    QSet<QString> placedAccounts;
    // Builds the list in the order of the accounts. With A answering and B failing, A's calendars
    // come from the new result and B's from the previous list. That is why m_googleCalendars may
    // be replaced only after these loops.
    for (const GoogleAccountInfo &account : std::as_const(m_googleAccounts)) {
        placedAccounts.insert(account.id);
        const bool keepPrevious = unlistedAccounts.contains(account.id);
        for (const auto &calendar : keepPrevious ? std::as_const(m_googleCalendars) : listed.calendars) {
            if (googleAccountKey(calendar) == account.id)
                calendars.append(calendar);
        }
    }
    // Calendars of an account that connected while the list was being read.
    for (const auto &calendar : listed.calendars) {
        // This also takes in listed calendars without an account, whose key "default" normally
        // matches no account id.
        if (!placedAccounts.contains(googleAccountKey(calendar)))
            calendars.append(calendar);
    }
    setGoogleCalendars(calendars);

    // Migration goes first because the default rule looks only at current ids. With "google:work"
    // stored, the entry becomes that calendar's id, and the account then counts as having a
    // selection. In the other order it would gain its primary calendar as well. Both get only what
    // was listed now, so an account that failed is not marked as initialised.
    migrateLegacyGoogleSelections(listed.calendars);
    ensureDefaultGoogleSelectionIfNeeded(listed.calendars);

    // Read after both steps above, so that the ids they stored are already included.
    const AppSettings settings = settingsStore->settings();
    QHash<QString, QList<Meeting>> byCalendar;
    QList<Meeting> gathered;
    for (const CalendarDescriptor &calendar : std::as_const(calendars)) {
        if (!isGoogleCalendarSelected(calendar, settings.selectedCalendarIDs))
            continue;
        // Starts from the previous meetings, which a clean read replaces. They stay when the
        // account's listing failed, in which case it is not asked again, and when the read reports
        // an error.
        QList<Meeting> calendarMeetings = m_googleMeetingsByCalendar.value(calendar.id);
        if (!unlistedAccounts.contains(googleAccountKey(calendar))) {
            QList<CalendarDescriptor> onlyThisCalendar;
            onlyThisCalendar.append(calendar);
            const GoogleMeetingsResult read = co_await google->fetchMeetingsWithErrors(
                window.from, window.to, settings.selectedCalendarIDs, settings.defaultCalendarReminderRule,
                settings.skipAllDayEvents, onlyThisCalendar);
            if (!self)
                co_return;
            // All or nothing for each calendar: meetings that come along with an error are dropped
            // in favour of the previous ones, so a partial answer does not make others vanish.
            if (read.errors.isEmpty())
                calendarMeetings = read.meetings;
            failures += read.errors;
        }
        byCalendar.insert(calendar.id, calendarMeetings);
        gathered += calendarMeetings;
    }
    m_googleMeetingsByCalendar = std::move(byCalendar);
    // Two accounts can share a calendar, so the same meeting may have been gathered twice. The
    // system calendar's list goes to the store without this step.
    m_meetingStore->replaceSyncedMeetings(uniqueByStart(gathered), CalendarProviderKind::google);

    for (const auto &failure : std::as_const(failures))
        appendOnce(errors, googleLine(failure));
    // Reads the accounts again, as they may no longer be those found at the start of the pass.
    refreshConnectionMetadata(whenSystemCalendarEnabled);
}

// The kept meetings and the store are cleared together. If the kept ones stayed, the next failed
// read would bring back meetings that had been removed.
void CalendarSyncCoordinator::clearSource(CalendarProviderKind kind)
{
    if (kind == CalendarProviderKind::systemCalendar)
        m_systemMeetingsByCalendar.clear();
    else
        m_googleMeetingsByCalendar.clear();
    m_meetingStore->clearSyncedMeetings(kind);
}

// --- Default selection and migration ----------------------------------------

void CalendarSyncCoordinator::ensureDefaultSelectionIfNeeded(CalendarProviderKind kind,
                                                             const QList<CalendarDescriptor> &calendars)
{
    // Takes a snapshot, applies the rule and writes the result back with no await in between, so
    // no other change on this thread can fall between reading and writing. The two methods below
    // work the same way.
    applySelection(withDefaultSelection(CalendarSelection::of(m_settingsStore->settings()), kind, calendars));
}

void CalendarSyncCoordinator::ensureDefaultGoogleSelectionIfNeeded(const QList<CalendarDescriptor> &calendars)
{
    applySelection(withDefaultGoogleSelection(CalendarSelection::of(m_settingsStore->settings()), calendars));
}

void CalendarSyncCoordinator::migrateLegacyGoogleSelections(const QList<CalendarDescriptor> &calendars)
{
    applySelection(withMigratedGoogleSelections(CalendarSelection::of(m_settingsStore->settings()), calendars));
}

void CalendarSyncCoordinator::applySelection(const std::optional<CalendarSelection> &selection)
{
    // None means that nothing changed, and the settings are then not written at all.
    if (selection)
        m_settingsStore->modifySettings([&](AppSettings &settings) { selection->applyTo(settings); });
}

// --- Operations -------------------------------------------------------------

QCoro::Task<void> CalendarSyncCoordinator::enableSystemCalendar()
{
    QPointer<CalendarSyncCoordinator> self(this);
    const auto provider = m_systemCalendarProvider;
    setLastError(std::nullopt);
    bool granted = false;
    try {
        // If the request throws, the stored switch stays as it was and only the error is set. A
        // plain refusal is different: it turns the switch off below.
        granted = co_await provider->requestAccess();
    } catch (...) {
        if (self)
            setLastError(failureDescription(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    // Called in its unconditional form, because the switch may still be off here and the access
    // state would then not be refreshed.
    refreshConnectionMetadata();
    if (granted) {
        // Must be stored before the sync, which reads the switch from the settings and would
        // otherwise clear the source.
        m_settingsStore->modifySettings([](AppSettings &settings) { settings.systemCalendarEnabled = true; });
        co_await refreshCalendarsAndSync(CalendarProviderKind::systemCalendar);
    } else {
        m_settingsStore->modifySettings([](AppSettings &settings) { settings.systemCalendarEnabled = false; });
        setLastError(systemCalendarPermissionDeniedText());
    }
}

QCoro::Task<void> CalendarSyncCoordinator::refreshCalendarsAndSync(CalendarProviderKind kind)
{
    QPointer<CalendarSyncCoordinator> self(this);
    const auto provider = m_systemCalendarProvider;
    // For Google this is all that happens. What follows makes up for a system calendar list that
    // is still empty although access is granted.
    co_await syncNow();
    if (!self || kind != CalendarProviderKind::systemCalendar)
        co_return;
    // The pass may have been skipped for one already running: the window
    // should still show the calendars at once.
    if (!m_systemCalendars.isEmpty() || m_systemCalendarAccess != SystemCalendarAccess::authorized)
        co_return;
    QList<CalendarDescriptor> calendars;
    try {
        calendars = co_await provider->fetchCalendars();
    } catch (...) {
        // A failure here is not reported; the list just stays empty.
        calendars.clear();
    }
    if (self)
        setSystemCalendars(calendars);
}

void CalendarSyncCoordinator::disableSystemCalendar()
{
    // The switch goes off first, so that a pass started by any of the signals below already finds
    // the source disabled.
    m_settingsStore->modifySettings([](AppSettings &settings) { settings.systemCalendarEnabled = false; });
    setSystemCalendars({});
    clearSource(CalendarProviderKind::systemCalendar);
}

QCoro::Task<void> CalendarSyncCoordinator::connectGoogle()
{
    // A second click while the browser sign-in waits would only cancel the first.
    if (m_isSigningInGoogle)
        co_return;
    QPointer<CalendarSyncCoordinator> self(this);
    const auto google = m_google;
    setLastError(std::nullopt);
    // Stays set through the sign-in and the first sync after it. It is cleared when the sign-in
    // throws and at the very end.
    setIsSigningInGoogle(true);
    // The new account joins the stored ones, and its client secret may still
    // be on its way from the keyring.
    const auto settings = m_settingsStore;
    co_await settings->clientSecretSettled();
    co_await google->loadAccounts();
    if (!self)
        co_return;
    // Resolved only after the waits above, because the client secret may not have been loaded
    // before them.
    const ResolvedGoogleOAuthCredentials credentials = resolvedGoogleCredentials();
    try {
        co_await google->signIn(credentials.clientID, credentials.clientSecret);
    } catch (...) {
        if (self) {
            setLastError(failureDescription(std::current_exception()));
            setIsSigningInGoogle(false);
        }
        co_return;
    }
    if (!self)
        co_return;
    // Reached only when the sign-in succeeded, so a failed attempt does not switch Google on. The
    // sync below depends on this switch.
    m_settingsStore->modifySettings([](AppSettings &settings) { settings.googleEnabled = true; });
    refreshConnectionMetadata();
    co_await refreshCalendarsAndSync(CalendarProviderKind::google);
    if (self)
        setIsSigningInGoogle(false);
}

// With an id, one account leaves and the others carry on; without one, all Google accounts are
// signed out and the source is switched off.
void CalendarSyncCoordinator::disconnectGoogle(const std::optional<QString> &accountID)
{
    setLastError(std::nullopt);
    try {
        // Comes before any local change, so that a failure can return with the calendars and the
        // selection untouched.
        m_google->signOut(accountID);
    } catch (...) {
        // The tokens are still stored, so the account is still connected:
        // carrying on would have the next pass list it again and clear the
        // error, as if the sign-out had worked.
        setLastError(failureDescription(std::current_exception()));
        refreshConnectionMetadata();
        return;
    }

    if (accountID) {
        // The ids have to be collected before m_googleCalendars is cut down below, as that list is
        // the only place here that ties them to the account.
        const QList<CalendarDescriptor> leaving = googleCalendars(*accountID);
        QSet<QString> ids;
        for (const auto &calendar : leaving)
            ids.insert(calendar.id);
        m_settingsStore->modifySettings([&](AppSettings &settings) {
            for (const QString &id : std::as_const(ids))
                settings.selectedCalendarIDs.remove(id);
            // Without its mark the account counts as new, so connecting it again gives it a
            // default calendar again.
            settings.initializedGoogleAccountIDs.remove(*accountID);
        });
        QList<CalendarDescriptor> remaining;
        for (const auto &calendar : std::as_const(m_googleCalendars)) {
            if (!(calendar.accountID && *calendar.accountID == *accountID))
                remaining.append(calendar);
        }
        setGoogleCalendars(remaining);
        // Follows the sign-out, so m_googleAccounts now holds the accounts that are left, and the
        // choice below depends on that.
        refreshConnectionMetadata();
        if (!m_googleAccounts.isEmpty()) {
            // The kept and stored meetings still include those of the account that left. A pass
            // rebuilds both from the remaining calendars and so drops them.
            startBackgroundSync();
        } else {
            // That was the last account. A pass has nothing to read then, so the source is
            // switched off and cleared directly.
            m_settingsStore->modifySettings([](AppSettings &settings) { settings.googleEnabled = false; });
            clearSource(CalendarProviderKind::google);
        }
        return;
    }

    // The selected ids stay, unlike when a single account leaves. An account that connects again
    // with the same calendar ids finds its selection, and the default rule then adds nothing.
    m_settingsStore->modifySettings([](AppSettings &settings) {
        settings.googleEnabled = false;
        settings.initializedGoogleAccountIDs.clear();
    });
    setGoogleCalendars({});
    clearSource(CalendarProviderKind::google);
    refreshConnectionMetadata();
}

// Switching off takes effect at once without a pass: the meetings go, while the list of calendars
// stays until a later pass empties it.
QCoro::Task<void> CalendarSyncCoordinator::setGoogleEnabled(bool enabled)
{
    m_settingsStore->modifySettings([&](AppSettings &settings) { settings.googleEnabled = enabled; });
    if (enabled)
        co_await syncNow();
    else
        clearSource(CalendarProviderKind::google);
}

// The calendar is taken by value, so that the coroutine owns it independently of the caller's
// object.
QCoro::Task<void> CalendarSyncCoordinator::toggleCalendar(CalendarDescriptor calendar, bool isSelected)
{
    m_settingsStore->setCalendar(calendar.id, isSelected);
    co_await syncNow();
}

QCoro::Task<void> CalendarSyncCoordinator::updateDefaultReminderRule(ReminderRule rule)
{
    // The rule is an argument of the fetches, so meetings already read get it only when a pass
    // reads them again. The all-day switch below works the same way.
    m_settingsStore->modifySettings([&](AppSettings &settings) { settings.defaultCalendarReminderRule = rule; });
    co_await syncNow();
}

QCoro::Task<void> CalendarSyncCoordinator::updateSkipAllDay(bool skip)
{
    m_settingsStore->modifySettings([&](AppSettings &settings) { settings.skipAllDayEvents = skip; });
    co_await syncNow();
}

void CalendarSyncCoordinator::updateSyncInterval(double seconds)
{
    // The number is stored as given; the limits are applied only when the timer is made. While
    // stopped, it is just stored.
    m_settingsStore->modifySettings([&](AppSettings &settings) { settings.syncIntervalSeconds = seconds; });
    rescheduleTimer();
}

void CalendarSyncCoordinator::updateBreakSettings(const BreakSettings &breakSettings)
{
    m_settingsStore->modifySettings([&](AppSettings &settings) { settings.breakSettings = breakSettings; });
    // Breaks are computed locally, so the list is renewed at once and no calendar has to be read.
    refreshBreaks(m_clock->now());
}

bool CalendarSyncCoordinator::canOpenOnlineAccountsSettings() const
{
    return m_launcher->findProgram(onlineAccountsProgram).has_value();
}

bool CalendarSyncCoordinator::openOnlineAccountsSettings()
{
    // Looked up on each call, so installing or removing the program is noticed without a restart.
    // When it is not found, nothing is started and the result is false.
    const std::optional<QString> program = m_launcher->findProgram(onlineAccountsProgram);
    return program && m_launcher->startDetached(*program, onlineAccountsArguments);
}

// --- Observable state -------------------------------------------------------

void CalendarSyncCoordinator::setIsSyncing(bool value)
{
    // Like the setters below, this goes through assign(): setting true twice in a row emits one
    // signal. Writing a field directly would leave its listeners unaware.
    assign(this, m_isSyncing, value, &CalendarSyncCoordinator::isSyncingChanged);
}

void CalendarSyncCoordinator::setIsSigningInGoogle(bool value)
{
    assign(this, m_isSigningInGoogle, value, &CalendarSyncCoordinator::isSigningInGoogleChanged);
}

void CalendarSyncCoordinator::setLastSyncDate(const std::optional<QDateTime> &value)
{
    assign(this, m_lastSyncDate, value, &CalendarSyncCoordinator::lastSyncDateChanged);
}

void CalendarSyncCoordinator::setLastError(const std::optional<QString> &value)
{
    assign(this, m_lastError, value, &CalendarSyncCoordinator::lastErrorChanged);
}

void CalendarSyncCoordinator::setSystemCalendars(const QList<CalendarDescriptor> &value)
{
    // Lists are compared element by element in order, so the same calendars in another order count
    // as a change and are signalled.
    assign(this, m_systemCalendars, value, &CalendarSyncCoordinator::systemCalendarsChanged);
}

void CalendarSyncCoordinator::setGoogleCalendars(const QList<CalendarDescriptor> &value)
{
    assign(this, m_googleCalendars, value, &CalendarSyncCoordinator::googleCalendarsChanged);
}

void CalendarSyncCoordinator::setGoogleAccounts(const QList<GoogleAccountInfo> &value)
{
    assign(this, m_googleAccounts, value, &CalendarSyncCoordinator::googleAccountsChanged);
}

void CalendarSyncCoordinator::setSystemCalendarAccess(SystemCalendarAccess value)
{
    assign(this, m_systemCalendarAccess, value, &CalendarSyncCoordinator::systemCalendarAccessChanged);
}

void CalendarSyncCoordinator::setIsGoogleConnected(bool value)
{
    assign(this, m_isGoogleConnected, value, &CalendarSyncCoordinator::isGoogleConnectedChanged);
}

void CalendarSyncCoordinator::setGoogleAccountEmail(const std::optional<QString> &value)
{
    assign(this, m_googleAccountEmail, value, &CalendarSyncCoordinator::googleAccountEmailChanged);
}

} // namespace velmo
