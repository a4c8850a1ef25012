// Opening the tray popover with many reminders: the popover is built on its
// first opening, as the application does, shown and painted once. Timed
// from construction to the first painted frame; memory is what the heap and
// the resident set grew by while it opened (the reminders themselves were
// loaded before, and the process's one-time costs paid by a popover over an
// empty store). Figures only; nothing here fails on them.
#include "ManualClock.h"
#include "InMemorySecretStore.h"
#include "Services/AppUpdater.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "Services/SettingsStore.h"
#include "SyncControl.h"
#include "TrayPopup.h"
#include "TrayPopupView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

namespace {

using namespace velmo;

class StillSync final : public SyncControl {
public:
    explicit StillSync(SettingsStore *settings) : m_settings(settings) {}
    bool isSyncing() const override { return false; }
    void syncNow() override {}
    SettingsStore *settingsStore() const override { return m_settings; }

private:
    SettingsStore *m_settings;
};

double heapMiB()
{
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMiB()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// `count` manual reminders over the coming month, a tenth of them already past.
void seedReminders(const QString &path, int count, const QDateTime &now)
{
    QJsonArray meetings;
    const QDateTime first = now.addSecs(-3 * 24 * 3600);
    for (int i = 0; i < count; ++i) {
        Meeting m;
        m.id = QUuid::createUuid();
        m.title = QStringLiteral("Reminder %1 about the quarterly planning").arg(i);
        m.startTime = first.addSecs(qint64(i) * 30 * 24 * 3600 / count);
        m.endTime = m.startTime.addSecs(1800);
        m.reminderRule = ReminderRule::beforeAndAtStart(300);
        meetings.append(m.toJson());
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(meetings).toJson());
}

void BM_PopoverFirstOpening(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const auto clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc()));
    seedReminders(dir.filePath(QStringLiteral("meetings.json")), count, clock->now());
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")), std::make_shared<InMemorySecretStore>(),
                           clock);
    MeetingStore store(dir.filePath(QStringLiteral("meetings.json")), clock);
    // A few synchronised meetings among them, so badges are drawn too.
    QList<Meeting> synced;
    for (int i = 0; i < 3; ++i) {
        Meeting m;
        m.id = QUuid::createUuid();
        m.title = QStringLiteral("Synced %1").arg(i);
        m.startTime = clock->now().addSecs(600 * (i + 1));
        m.endTime = m.startTime.addSecs(1800);
        m.source = MeetingSource::calendar(QStringLiteral("Work"));
        synced.append(m);
    }
    store.replaceSyncedMeetings(synced, CalendarProviderKind::systemCalendar);
    ReminderScheduler scheduler(&store, 45, clock);
    StillSync sync(&settings);
    AppUpdater updater(&settings, nullptr, AppVersion(QStringLiteral("0.1.0"), 1), 21600);
    state.counters["rows"] = double(store.meetings().size());

    // The process's first popover loads fonts, the style and the platform's
    // window plumbing once: a popover over an empty store pays that first.
    {
        MeetingStore empty(dir.filePath(QStringLiteral("empty.json")), clock);
        auto popup = std::make_unique<TrayPopup>(new TrayPopupView(&empty, &scheduler, &sync, &updater, {}, {}, clock));
        popup->showAt(QRect(1000, 0, 24, 24));
        popup->repaint();
        QApplication::processEvents();
    }

    for (auto _ : state) {
        QApplication::processEvents();
        const double heapBefore = heapMiB();
        const double residentBefore = residentMiB();
        QElapsedTimer timer;
        timer.start();
        auto *view = new TrayPopupView(&store, &scheduler, &sync, &updater, {}, {}, clock);
        auto popup = std::make_unique<TrayPopup>(view);
        popup->showAt(QRect(1000, 0, 24, 24));
        popup->repaint();
        QApplication::processEvents();
        const double opening = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(opening / 1000.0);
        state.counters["open_ms"] = opening;
        state.counters["heap_MiB"] = heapMiB() - heapBefore;
        state.counters["rss_MiB"] = residentMiB() - residentBefore;

        // Opened again after a change while closed.
        popup->close();
        QApplication::processEvents();
        store.replaceSyncedMeetings(synced.mid(1), CalendarProviderKind::systemCalendar);
        timer.restart();
        popup->showAt(QRect(1000, 0, 24, 24));
        popup->repaint();
        QApplication::processEvents();
        state.counters["reopen_ms"] = timer.nsecsElapsed() / 1e6;
        store.replaceSyncedMeetings(synced, CalendarProviderKind::systemCalendar);
        popup.reset();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_PopoverFirstOpening)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
