/*
 * Gives the sync tests a complete coordinator whose surroundings are scripted: a fake system
 * calendar, a fake Google, a manual clock and stores in a temporary folder. SyncFixture builds
 * these parts anew for each test and creates the coordinator when it is first asked for, so tests
 * prepare settings and fakes beforehand. Fixture, test and coordinator share the same objects
 * through shared pointers, which lets a test change a fake between two passes. Free helpers make
 * fixed UTC times and meetings and shorten the comparisons.
 */
#pragma once

#include "AsyncTest.h"
#include "FakeGoogleBackend.h"
#include "Gate.h"
#include "InMemorySecretStore.h"
#include "ManualClock.h"
#include "RecordingProgramLauncher.h"

#include "Calendar/GoogleAuthError.h"
#include "Calendar/SystemCalendarProvider.h"
#include "Models/DeterministicUUID.h"
#include "Platform/Clock.h"
#include "Platform/ProgramLauncher.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemCalendar.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/GoogleSyncBackend.h"
#include "Services/MeetingStore.h"
#include "Services/SecretServiceTokenStore.h"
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
// GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads must
// stay in the global one, where Qt's types live. ISODate leaves out milliseconds: times that
// differ only there print alike.
inline void PrintTo(const QDateTime &moment, std::ostream *out) { *out << moment.toString(Qt::ISODate).toStdString(); }

namespace velmo::test {

// Fixed in January 2026 and in UTC, so results do not depend on the machine's date or zone. The
// fixture's clock starts at at(10, 0).
inline QDateTime at(int h, int mi, int day = 5)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, mi), QTimeZone::utc());
}

// A system calendar store whose calendars can fail one by one, and which can
// take its time to be reached.
class ScriptedSystemCalendar final : public SystemCalendar {
public:
    bool isAvailable() override
    {
        // Asking before the connection is there stands for a call that would block; it is counted
        // rather than refused, and a test can expect zero.
        if (!isConnected())
            ++blockingQueries;
        return available;
    }
    QCoro::Task<void> connect() override
    {
        if (connectionGate)
            co_await connectionGate->wait();
    }
    // Without a gate the store counts as connected from the start, so tests that do not care need
    // no setup.
    bool isConnected() const override { return !connectionGate || connectionGate->isOpen(); }
    QList<SystemCalendarSource> calendars() override { return available ? sources : QList<SystemCalendarSource>{}; }
    QStringList mailIdentityAddresses() override { return {}; }
    // Identifiers and times are taken by value because the coroutine may be suspended at the gate
    // after the caller's own objects are gone.
    QCoro::Task<QList<SystemCalendarEvent>> events(QStringList calendarIdentifiers, QDateTime from,
                                                   QDateTime to) override
    {
        // Logged before the gate, so a query that is still waiting can already be seen.
        queries.append(calendarIdentifiers);
        if (gate)
            co_await gate->wait();
        // One failing identifier fails the whole query, with the text stored for the first one
        // found. A calendar can therefore fail alone only when it is queried alone.
        for (const QString &identifier : calendarIdentifiers) {
            if (failing.contains(identifier))
                throw SystemCalendarError(failing.value(identifier));
        }
        QList<SystemCalendarEvent> result;
        for (const auto &event : stored) {
            // Keeps what overlaps the window, with both edges excluded: for a window from 9:45, an
            // event from 9:15 to 9:45 is left out and one ending at 9:46 is kept. An event without
            // an end is treated as ending at its start.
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
    // Events last 30 minutes. The title serves as uid too, so two events with one title share
    // their uid.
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
    // Not owned: a gate has to outlive the queries that wait on it. This one delays events(), the
    // next one delays connect().
    Gate *gate = nullptr;
    // Closed: the store is still being reached; asking it now would block.
    Gate *connectionGate = nullptr;
    int blockingQueries = 0;
};

inline Meeting googleMeeting(const QString &calendarID, const QString &title, const QDateTime &start,
                             const ReminderRule &rule = ReminderRule::atStart())
{
    Meeting m;
    // For a1, "A1 old" and 10:30 this gives "google:a1:A1 old:1767609000". The title is part of
    // it, so "A1 new" at the same time is a different meeting. It must be set before the id, which
    // is derived from it.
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

// A coordinator over fresh stores in a temporary folder, a scripted system
// calendar store, a scripted Google and a clock that stands still.
class SyncFixture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    // Everything afresh, for tables of cases within one test.
    void reset()
    {
        // The coordinator goes first, as it works with the stores and fakes that are replaced
        // below.
        m_coordinator.reset();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        clock = std::make_shared<ManualClock>(at(10, 0));
        settings = std::make_shared<SettingsStore>(dir->filePath(QStringLiteral("settings.json")),
                                                   std::make_shared<InMemorySecretStore>(), clock);
        // Settings must have settled before a test edits them through change().
        ASSERT_TRUE(settled(*settings));
        meetings = std::make_shared<MeetingStore>(dir->filePath(QStringLiteral("meetings.json")), clock);
        system = std::make_shared<ScriptedSystemCalendar>();
        google = std::make_shared<FakeGoogleBackend>();
        launcher = std::make_shared<RecordingProgramLauncher>();
    }

    // Built on first use and then kept, so passes within one test see each other's lists and
    // errors. After reset() the next call builds a new one over the new stores.
    CalendarSyncCoordinator &coordinator()
    {
        if (!m_coordinator) {
            CalendarSyncCoordinator::Options options;
            options.clock = clock;
            options.timeZone = QTimeZone::utc();
            // No credentials come from here: the function yields nothing and the environment is
            // empty, so variables set on the test machine play no part.
            options.credentials = GoogleCredentialsSource{settings, [] { return std::optional<QJsonObject>(); },
                                                          QProcessEnvironment()};
            options.launcher = launcher;
            m_coordinator = std::make_unique<CalendarSyncCoordinator>(
                settings, meetings, std::make_shared<SystemCalendarProvider>(system), google, options);
        }
        return *m_coordinator;
    }

    void change(const std::function<void(AppSettings &)> &edit) { settings->modifySettings(edit); }
    void sync() { await(coordinator().syncNow()); }

    QStringList titles(CalendarProviderKind kind) const
    {
        // A provider without an entry gives an empty list as well; hasEntry() tells the two apart.
        // The order is the store's own, without sorting.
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
    // Declared last and therefore destroyed first, while the stores, the fakes and the folder
    // still exist.
    std::unique_ptr<CalendarSyncCoordinator> m_coordinator;
};

} // namespace velmo::test
