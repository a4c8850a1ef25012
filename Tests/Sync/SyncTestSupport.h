#pragma once

#include "AsyncTest.h"

#include "Calendar/EventKitCalendarProvider.h"
#include "Calendar/GoogleAuthError.h"
#include "Models/DeterministicUUID.h"
#include "Platform/Clock.h"
#include "Platform/ProgramLauncher.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/GoogleSyncBackend.h"
#include "Services/KeychainTokenStore.h"
#include "Services/MeetingStore.h"
#include "Services/SettingsStore.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QDateTime &moment, std::ostream *out) { *out << moment.toString(Qt::ISODate).toStdString(); }

namespace velmo::test {

inline QDateTime at(int h, int mi, int day = 5)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, mi), QTimeZone::utc());
}

// Holds whoever waits on it until opened; opens for good.
class Gate : public QObject {
    Q_OBJECT
public:
    void open()
    {
        m_open = true;
        Q_EMIT opened();
    }
    bool isOpen() const { return m_open; }
    QCoro::Task<void> wait()
    {
        ++waiting;
        if (!m_open)
            co_await qCoro(this, &Gate::opened);
        --waiting;
    }
    int waiting = 0;

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

// A system calendar store whose calendars can fail one by one, and which can
// take its time to be reached.
class ScriptedSystemCalendar final : public SystemCalendar {
public:
    bool isAvailable() override
    {
        if (!isConnected())
            ++blockingQueries;
        return available;
    }
    QCoro::Task<void> connect() override
    {
        if (connectionGate)
            co_await connectionGate->wait();
    }
    bool isConnected() const override { return !connectionGate || connectionGate->isOpen(); }
    QList<SystemCalendarSource> calendars() override { return available ? sources : QList<SystemCalendarSource>{}; }
    QStringList mailIdentityAddresses() override { return {}; }
    QCoro::Task<QList<SystemCalendarEvent>> events(QStringList calendarIdentifiers, QDateTime from,
                                                   QDateTime to) override
    {
        queries.append(calendarIdentifiers);
        if (gate)
            co_await gate->wait();
        for (const QString &identifier : calendarIdentifiers) {
            if (failing.contains(identifier))
                throw SystemCalendarError(failing.value(identifier));
        }
        QList<SystemCalendarEvent> result;
        for (const auto &event : stored) {
            if (calendarIdentifiers.contains(event.calendarIdentifier) && event.start < to &&
                event.end.value_or(event.start) > from)
                result.append(event);
        }
        co_return result;
    }

    void addCalendar(const QString &identifier, const QString &title, bool isDefault = false)
    {
        sources.append({identifier, title, QStringLiteral("On this computer"), QStringLiteral("#3584e4"), isDefault});
    }
    void addEvent(const QString &calendar, const QString &title, const QDateTime &start)
    {
        SystemCalendarEvent event;
        event.calendarIdentifier = calendar;
        event.uid = title;
        event.summary = title;
        event.start = start;
        event.end = start.addSecs(1800);
        stored.append(event);
    }

    bool available = true;
    QList<SystemCalendarSource> sources;
    QList<SystemCalendarEvent> stored;
    QHash<QString, QString> failing;
    QList<QStringList> queries;
    Gate *gate = nullptr;
    // Closed: the store is still being reached; asking it now would block.
    Gate *connectionGate = nullptr;
    int blockingQueries = 0;
};

inline Meeting googleMeeting(const QString &calendarID, const QString &title, const QDateTime &start,
                             const ReminderRule &rule = ReminderRule::atStart())
{
    Meeting m;
    m.externalID = QStringLiteral("google:%1:%2:%3").arg(calendarID, title).arg(start.toSecsSinceEpoch());
    m.id = DeterministicUUID::from(*m.externalID);
    m.title = title;
    m.startTime = start;
    m.endTime = start.addSecs(1800);
    m.reminderRule = rule;
    m.source = MeetingSource::calendar(calendarID);
    return m;
}

inline QStringList ids(const QList<CalendarDescriptor> &calendars)
{
    QStringList result;
    for (const auto &c : calendars)
        result.append(c.id);
    return result;
}

inline CalendarDescriptor googleCalendar(const QString &account, const QString &calendarID, bool primary = false)
{
    CalendarDescriptor c;
    c.id = QStringLiteral("google:%1:%2").arg(account, calendarID);
    c.provider = CalendarProviderKind::google;
    c.providerCalendarID = calendarID;
    c.title = calendarID;
    c.accountName = account;
    c.accountID = account;
    c.isPrimary = primary;
    return c;
}

// Google as the coordinator sees it, scripted per account and per calendar.
// Events are given per Google calendar identifier and carry the rule asked for.
class FakeGoogleBackend final : public GoogleSyncBackend {
public:
    struct Account {
        GoogleAccountInfo info;
        QList<CalendarDescriptor> calendars;
    };

    QList<GoogleAccountInfo> connectedAccounts() const override
    {
        QList<GoogleAccountInfo> infos;
        for (const auto &account : accounts)
            infos.append(account.info);
        return infos;
    }

    QCoro::Task<GoogleCalendarsResult> fetchCalendarsWithErrors() override
    {
        ++listings;
        if (duringListing)
            duringListing();
        if (listingGate)
            co_await listingGate->wait();
        GoogleCalendarsResult result;
        for (const auto &account : accounts) {
            if (listingFailures.contains(account.info.id))
                result.errors.append(entry(account.info, listingFailures.value(account.info.id)));
            else
                result.calendars += account.calendars;
        }
        co_return result;
    }

    QCoro::Task<GoogleMeetingsResult> fetchMeetingsWithErrors(
        QDateTime from, QDateTime to, QSet<QString> calendarIDs, ReminderRule reminderRule, bool skipAllDay,
        std::optional<QList<CalendarDescriptor>> prefetchedCalendars) override
    {
        windows.append({from, to});
        lastSkipAllDay = skipAllDay;
        GoogleMeetingsResult result;
        if (accounts.isEmpty())
            co_return result;
        if (!prefetchedCalendars) {
            const auto listed = co_await fetchCalendarsWithErrors();
            prefetchedCalendars = listed.calendars;
            result.errors = listed.errors;
        }
        for (const auto &calendar : *prefetchedCalendars) {
            if (!calendarIDs.contains(calendar.id) &&
                !calendarIDs.contains(QStringLiteral("google:") + calendar.providerCalendarID))
                continue;
            eventReads.append(calendar.id);
            if (eventFailures.contains(calendar.id)) {
                result.errors.append(entry(accountFor(calendar), eventFailures.value(calendar.id)));
                continue;
            }
            for (Meeting meeting : events.value(calendar.providerCalendarID)) {
                meeting.reminderRule = reminderRule;
                result.meetings.append(meeting);
            }
        }
        co_return result;
    }

    QCoro::Task<void> signIn(QString clientID, QString clientSecret) override
    {
        signIns.append({clientID, clientSecret});
        if (signInGate)
            co_await signInGate->wait();
        if (signInFailure)
            throw *signInFailure;
        if (clientID.trimmed().isEmpty())
            throw GoogleAuthError::missingClientID();
        if (nextSignIn)
            accounts.append(*nextSignIn);
    }

    void signOut(std::optional<QString> accountID) override
    {
        signOuts.append(accountID);
        if (signOutFailure)
            throw KeychainTokenStore::KeychainError::unhandledStatus(3, *signOutFailure);
        if (!accountID) {
            accounts.clear();
            return;
        }
        accounts.erase(std::remove_if(accounts.begin(), accounts.end(),
                                      [&](const Account &a) { return a.info.id == *accountID; }),
                       accounts.end());
    }

    Account &addAccount(const QString &email, const QStringList &calendarIDs, const QString &primary = {})
    {
        Account account{{email, email}, {}};
        for (const QString &id : calendarIDs)
            account.calendars.append(googleCalendar(email, id, id == primary));
        accounts.append(account);
        return accounts.last();
    }

    static GoogleCalendarErrorEntry entry(const GoogleAccountInfo &account, const QString &message)
    {
        return {account, std::make_exception_ptr(GoogleAuthError::apiError(500, message))};
    }

    GoogleAccountInfo accountFor(const CalendarDescriptor &calendar) const
    {
        for (const auto &account : accounts) {
            if (account.info.id == calendar.accountID)
                return account.info;
        }
        return {calendar.accountID.value_or(QStringLiteral("default")), QStringLiteral("Google Account")};
    }

    QList<Account> accounts;
    QHash<QString, QList<Meeting>> events;
    QHash<QString, QString> listingFailures; // by account
    QHash<QString, QString> eventFailures;   // by descriptor id
    std::optional<GoogleAuthError> signInFailure;
    std::optional<Account> nextSignIn;
    std::optional<QString> signOutFailure;
    Gate *listingGate = nullptr;
    std::function<void()> duringListing;
    Gate *signInGate = nullptr;

    int listings = 0;
    QStringList eventReads;
    QList<std::pair<QDateTime, QDateTime>> windows;
    bool lastSkipAllDay = false;
    QList<std::pair<QString, QString>> signIns;
    QList<std::optional<QString>> signOuts;
};

// A coordinator over fresh stores in a temporary folder, a scripted system
// calendar store, a scripted Google and a clock that stands still.
class SyncFixture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    // Everything afresh, for tables of cases within one test.
    void reset()
    {
        m_coordinator.reset();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        clock = std::make_shared<ManualClock>(at(10, 0));
        settings = std::make_shared<SettingsStore>(dir->filePath(QStringLiteral("settings.json")),
                                                   std::make_shared<InMemorySecretStore>(), clock);
        meetings = std::make_shared<MeetingStore>(dir->filePath(QStringLiteral("meetings.json")), clock);
        system = std::make_shared<ScriptedSystemCalendar>();
        google = std::make_shared<FakeGoogleBackend>();
        launcher = std::make_shared<RecordingProgramLauncher>();
    }

    CalendarSyncCoordinator &coordinator()
    {
        if (!m_coordinator) {
            CalendarSyncCoordinator::Options options;
            options.clock = clock;
            options.timeZone = QTimeZone::utc();
            options.credentials = GoogleCredentialsSource{settings, [] { return std::optional<QJsonObject>(); },
                                                          QProcessEnvironment()};
            options.launcher = launcher;
            m_coordinator = std::make_unique<CalendarSyncCoordinator>(
                settings, meetings, std::make_shared<EventKitCalendarProvider>(system), google, options);
        }
        return *m_coordinator;
    }

    void change(const std::function<void(AppSettings &)> &edit) { settings->modifySettings(edit); }
    void sync() { await(coordinator().syncNow()); }

    QStringList titles(CalendarProviderKind kind) const
    {
        QStringList result;
        for (const auto &m : meetings->syncedMeetingsByProvider().value(kind))
            result.append(m.title);
        return result;
    }
    bool hasEntry(CalendarProviderKind kind) const { return meetings->syncedMeetingsByProvider().contains(kind); }
    QSet<QString> selection() const { return settings->settings().selectedCalendarIDs; }

    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<MeetingStore> meetings;
    std::shared_ptr<ScriptedSystemCalendar> system;
    std::shared_ptr<FakeGoogleBackend> google;
    std::shared_ptr<RecordingProgramLauncher> launcher;

private:
    std::unique_ptr<CalendarSyncCoordinator> m_coordinator;
};

} // namespace velmo::test
