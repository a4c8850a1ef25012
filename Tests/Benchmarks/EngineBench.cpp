// How long the reminder engine's hot paths take: the once-a-second tick over a
// large store, the rebuild after a sync pass, and the two files. Figures only;
// nothing here fails on time. The tick also reports how many heap allocations
// it makes, which must stay at zero while nothing is due.
#include "Platform/SecretStore.h"

#include "InMemorySecretStore.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "Services/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

// Every heap allocation of the process (Qt's containers use malloc directly,
// the standard library's operator new too), counted on its way to glibc.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_realloc(void *pointer, size_t size);

namespace {
std::atomic<long long> allocationCount{0};
}

extern "C" void *malloc(size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *pointer, size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

using namespace velmo;

namespace {

const QDateTime now(QDate(2026, 1, 5), QTime(12, 0), QTimeZone::utc());

const ReminderRule rules[] = {ReminderRule::atStart(), ReminderRule::beforeStart(300),
                              ReminderRule::beforeAndAtStart(60), ReminderRule::beforeStart(5400)};

Meeting meeting(int i, qint64 offsetSeconds, MeetingSource source)
{
    Meeting m;
    m.id = QUuid::createUuid();
    m.title = QStringLiteral("Meeting %1").arg(i);
    m.startTime = now.addSecs(offsetSeconds);
    m.endTime = m.startTime.addSecs(1800);
    m.locationOrLink = QStringLiteral("https://meet.example.com/abc-%1").arg(i);
    m.reminderRule = rules[i % 4];
    m.source = std::move(source);
    return m;
}

// `count` meetings spread over two days around `now`, none of them due at `now`.
QList<Meeting> spread(int count, int salt, MeetingSource source)
{
    QList<Meeting> list;
    const ReminderEvaluator evaluator{45};
    for (int i = 0; i < count; ++i) {
        Meeting m = meeting(i + salt, -86400 + qint64(i) * 172800 / count + salt, source);
        while (!evaluator.dueReminders({m}, now, {}).isEmpty())
            m.startTime = m.startTime.addSecs(97);
        list.append(m);
    }
    return list;
}

void writeManualFile(const QString &path, int count)
{
    QJsonArray array;
    for (const Meeting &m : spread(count, 0, MeetingSource::manual()))
        array.append(m.toJson());
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(array).toJson());
    file.commit();
}

// A store in `dir` with manual reminders read from its file, system calendar
// meetings and breaks.
std::unique_ptr<MeetingStore> storeWith(const QTemporaryDir &dir, int manual, int system, int breaks)
{
    const QString path = dir.filePath(QStringLiteral("meetings.json"));
    writeManualFile(path, manual);
    auto store = std::make_unique<MeetingStore>(path);
    store->replaceSyncedMeetings(spread(system, 1, MeetingSource::calendar(QStringLiteral("Work"))),
                                 CalendarProviderKind::systemCalendar);
    store->replaceScheduledBreaks(spread(breaks, 3, MeetingSource::breakReminder(BreakKind::short_)));
    return store;
}

void BM_TickOver10kMeetingsNothingDue(benchmark::State &state)
{
    QTemporaryDir dir;
    auto store = storeWith(dir, 2000, 4000, 1000);
    store->replaceSyncedMeetings(spread(3000, 2, MeetingSource::calendar(QStringLiteral("Team"))),
                                 CalendarProviderKind::google);
    ReminderScheduler scheduler(store.get(), 45);
    scheduler.onReminderTriggered = [](const ReminderEvent &) {};
    scheduler.tick(now);

    const long long before = allocationCount.load();
    for (auto _ : state)
        scheduler.tick(now);
    const long long allocations = allocationCount.load() - before;
    state.counters["meetings"] = double(store->meetings().size());
    state.counters["allocs/tick"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TickOver10kMeetingsNothingDue)->Unit(benchmark::kMicrosecond);

void BM_RebuildAfterReplacing5000Synced(benchmark::State &state)
{
    QTemporaryDir dir;
    auto store = storeWith(dir, 1000, 4000, 4);
    // Two different passes, so that every replacement changes the list.
    const QList<Meeting> passes[] = {spread(5000, 5, MeetingSource::calendar(QStringLiteral("Team"))),
                                     spread(5000, 6, MeetingSource::calendar(QStringLiteral("Team")))};
    int i = 0;
    for (auto _ : state)
        store->replaceSyncedMeetings(passes[i++ % 2], CalendarProviderKind::google);
    state.counters["meetings"] = double(store->meetings().size());
}
BENCHMARK(BM_RebuildAfterReplacing5000Synced)->Unit(benchmark::kMillisecond);

void BM_LoadMeetingsFile1000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meetings.json"));
    writeManualFile(path, 1000);
    for (auto _ : state) {
        MeetingStore store(path);
        benchmark::DoNotOptimize(store.manualMeetings().size());
    }
}
BENCHMARK(BM_LoadMeetingsFile1000)->Unit(benchmark::kMillisecond);

void BM_SaveMeetingsFile1000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meetings.json"));
    writeManualFile(path, 1000);
    MeetingStore store(path);
    // Removing an unknown id saves the whole list without changing it.
    for (auto _ : state)
        store.remove(QUuid());
}
BENCHMARK(BM_SaveMeetingsFile1000)->Unit(benchmark::kMillisecond);

AppSettings busySettings()
{
    AppSettings s;
    s.systemCalendarEnabled = s.googleEnabled = true;
    s.googleClientID = QStringLiteral("1234-abc.apps.googleusercontent.com");
    for (int i = 0; i < 50; ++i)
        s.selectedCalendarIDs.insert(QStringLiteral("google:account-%1:calendar-%2@group.calendar.google.com").arg(i % 3).arg(i));
    s.initializedProviders = {CalendarProviderKind::systemCalendar, CalendarProviderKind::google};
    s.initializedGoogleAccountIDs = {QStringLiteral("account-0"), QStringLiteral("account-1"), QStringLiteral("account-2")};
    s.breakSettings.enabled = true;
    return s;
}

void BM_LoadSettingsFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    auto secrets = std::make_shared<InMemorySecretStore>();
    SettingsStore(path, secrets).setSettings(busySettings());
    // Loading rewrites the file at once, so this is a load and a save.
    for (auto _ : state) {
        SettingsStore store(path, secrets);
        benchmark::DoNotOptimize(store.settings().selectedCalendarIDs.size());
    }
}
BENCHMARK(BM_LoadSettingsFile)->Unit(benchmark::kMicrosecond);

void BM_SaveSettingsFile(benchmark::State &state)
{
    QTemporaryDir dir;
    auto secrets = std::make_shared<InMemorySecretStore>();
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")), secrets);
    AppSettings settings = busySettings();
    bool flag = false;
    for (auto _ : state) {
        settings.skipAllDayEvents = (flag = !flag);
        store.setSettings(settings);
    }
}
BENCHMARK(BM_SaveSettingsFile)->Unit(benchmark::kMicrosecond);

} // namespace
