// The overlay as the user meets it: the built velmo under a private X server
// (2560×1440, and once with two screens), reminders written into its files
// and watched from outside. For each style: from the due moment to the
// overlay's window mapped, to its first painted frame and to every screen
// covered (a pixel of each screen read back from the server until it
// changes); the process's CPU share and context switches a second during the
// entrance and at rest (from /proc, all threads); its resident size idle,
// while an overlay shows and 5 s after the last one left. One more row starts
// the overlay from the popover's "Preview" button, clicked for real (the
// pointer rests on it a moment first, as a hand's does), and times from the
// click instead of the due moment. Figures only.
//   VELMO_BENCH_REMINDERS=7   reminders (and preview clicks) per row (default 7)
//   VELMO_BENCH_ROWS=preview,thinkingDuck   only these rows (a style's name,
//                             or "preview"; VELMO_BENCH_STYLES is the same)
//   VELMO_BENCH_HOVER_MS=300  how long the pointer rests on the button before the click
//   VELMO_BENCH_REST_MS=2000  how long the rest is measured (longer, for a profiler)
#include "../Support/XvfbSession.h"
#include "InMemorySecretStore.h"
#include "ManualClock.h"
#include "Models/CharacterTheme.h"
#include "Models/Meeting.h"
#include "Services/AppUpdater.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"
#include "Services/SettingsStore.h"
#include "SyncControl.h"
#include "TrayPopup.h"
#include "TrayPopupView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

using velmo::test::XvfbSession;

QString velmoProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../Velmo.app/bin/velmo");
}

qint64 wallMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The process as a whole: nanoseconds on a CPU and context switches, summed
// over its threads.
struct ProcessSample {
    double cpuNs = 0;
    double switches = 0;
    double rssKiB = 0;
};

ProcessSample sampleProcess(qint64 pid)
{
    ProcessSample sample;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            sample.cpuNs += schedstat.readAll().split(' ').value(0).toDouble();
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                sample.switches += line.split(':').value(1).trimmed().toDouble();
        }
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                sample.rssKiB = line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
    return sample;
}

// Watches the server from outside: which windows of the overlay are mapped,
// and one pixel near a corner of each screen, whose root is painted white
// first, so that the overlay's first frame on it shows as a change.
class ScreenWatcher {
public:
    explicit ScreenWatcher(const QString &display)
    {
        int preferred = 0;
        m_connection = xcb_connect(display.toLocal8Bit().constData(), &preferred);
        if (xcb_connection_has_error(m_connection))
            return;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem; xcb_screen_next(&it)) {
            xcb_screen_t *screen = it.data;
            m_screens.push_back(screen);
            const uint32_t white = screen->white_pixel;
            xcb_change_window_attributes(m_connection, screen->root, XCB_CW_BACK_PIXEL, &white);
            xcb_clear_area(m_connection, 0, screen->root, 0, 0, 0, 0);
            const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        }
        xcb_flush(m_connection);
    }
    ~ScreenWatcher()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    int screenCount() const { return int(m_screens.size()); }

    uint32_t pixel(int index)
    {
        xcb_screen_t *screen = m_screens[size_t(index)];
        xcb_generic_error_t *error = nullptr;
        auto *reply = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 12,
                          int16_t(screen->height_in_pixels - 12), 1, 1, ~0u),
            &error);
        free(error);
        uint32_t value = 0;
        if (reply) {
            const uint8_t *data = xcb_get_image_data(reply);
            std::copy_n(data, std::min<int>(4, xcb_get_image_data_length(reply)), reinterpret_cast<uint8_t *>(&value));
            free(reply);
        }
        return value & 0xFFFFFF;
    }
    uint32_t white(int index) const { return m_screens[size_t(index)]->white_pixel & 0xFFFFFF; }

    // A click of the first button where the pointer is, as a hand makes it.
    void click()
    {
        for (uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)})
            xcb_test_fake_input(m_connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }

    // The screens on which a window named `name` was mapped since the last call.
    std::vector<int> mappedSince(const QByteArray &name)
    {
        std::vector<int> mapped;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (windowName(map->window) == name) {
                    for (size_t i = 0; i < m_screens.size(); ++i) {
                        if (m_screens[i]->root == map->event)
                            mapped.push_back(int(i));
                    }
                }
            }
            free(event);
        }
        return mapped;
    }

private:
    QByteArray windowName(xcb_window_t window)
    {
        auto *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr);
        QByteArray name;
        if (reply) {
            name = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
            free(reply);
        }
        return name;
    }

    xcb_connection_t *m_connection = nullptr;
    std::vector<xcb_screen_t *> m_screens;
};

struct Case {
    QString theme;
    QString kind; // upcoming, startingNow, break, or preview (the popover's button)
    QString style;
    QList<QSize> screens{QSize(2560, 1440)};

    bool isPreview() const { return kind == QLatin1String("preview"); }
    QString row() const { return isPreview() ? QStringLiteral("preview click") : style; }
};

struct Figures {
    std::vector<double> mappedMs, firstMs, coveredMs;
    std::vector<double> entranceCpu, entranceSwitches, restCpu, restSwitches;
    double rssIdle = 0, rssShown = 0, rssAfter = 0;
    int missed = 0;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// How long the rest is measured.
int restMilliseconds()
{
    return qEnvironmentVariableIsSet("VELMO_BENCH_REST_MS")
        ? std::max(100, qEnvironmentVariableIntValue("VELMO_BENCH_REST_MS"))
        : 2000;
}

// From `startMs` (a due moment or a click) until every screen shows the
// overlay, then the process over its entrance and at rest. False when the
// overlay did not cover every screen within 3 s.
bool measureShowing(ScreenWatcher &watcher, qint64 pid, qint64 startMs, Figures &figures)
{
    std::map<int, qint64> mapped, painted;
    while (wallMs() < startMs + 3000 && int(painted.size()) < watcher.screenCount()) {
        for (int screen : watcher.mappedSince("Velmo Reminder"))
            mapped.emplace(screen, wallMs());
        for (int screen = 0; screen < watcher.screenCount(); ++screen) {
            if (!painted.count(screen) && watcher.pixel(screen) != watcher.white(screen))
                painted.emplace(screen, wallMs());
        }
        QThread::usleep(300);
    }
    if (int(painted.size()) < watcher.screenCount()) {
        ++figures.missed;
        return false;
    }
    qint64 mappedAt = 0, firstAt = LLONG_MAX, coveredAt = 0;
    for (auto [screen, at] : mapped)
        mappedAt = std::max(mappedAt, at);
    for (auto [screen, at] : painted) {
        firstAt = std::min(firstAt, at);
        coveredAt = std::max(coveredAt, at);
    }
    if (mappedAt)
        figures.mappedMs.push_back(double(mappedAt - startMs));
    figures.firstMs.push_back(double(firstAt - startMs));
    figures.coveredMs.push_back(double(coveredAt - startMs));

    // The entrance: the second after the first frame; the rest once every
    // style's entrance has ended (the carrier pigeon's, the longest, ends
    // 2.1 s in).
    const int restMs = restMilliseconds();
    const ProcessSample atFirst = sampleProcess(pid);
    QThread::msleep(1000);
    const ProcessSample afterEntrance = sampleProcess(pid);
    QThread::msleep(1500);
    const ProcessSample restStart = sampleProcess(pid);
    QThread::msleep(restMs);
    const ProcessSample restEnd = sampleProcess(pid);
    figures.entranceCpu.push_back((afterEntrance.cpuNs - atFirst.cpuNs) / 1e9 * 100.0);
    figures.entranceSwitches.push_back(afterEntrance.switches - atFirst.switches);
    figures.restCpu.push_back((restEnd.cpuNs - restStart.cpuNs) / (restMs * 1e6) * 100.0);
    figures.restSwitches.push_back((restEnd.switches - restStart.switches) / (restMs / 1000.0));
    figures.rssShown = std::max(figures.rssShown, restEnd.rssKiB);
    return true;
}

class StillSync final : public velmo::SyncControl {
public:
    explicit StillSync(velmo::SettingsStore *settings) : m_settings(settings) {}
    bool isSyncing() const override { return false; }
    void syncNow() override {}
    velmo::SettingsStore *settingsStore() const override { return m_settings; }

private:
    velmo::SettingsStore *m_settings;
};

// Where the popover's "Preview" button sits in its window: the same popover,
// laid out here with the same fonts (the header does not depend on what the
// list below it holds).
QPoint previewButtonInPopover()
{
    using namespace velmo;
    QTemporaryDir dir;
    const auto clock = std::make_shared<ManualClock>(QDateTime::currentDateTimeUtc());
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")), std::make_shared<InMemorySecretStore>(),
                           clock);
    MeetingStore store(dir.filePath(QStringLiteral("meetings.json")), clock);
    ReminderScheduler scheduler(&store, 45, clock);
    StillSync sync(&settings);
    AppUpdater updater(&settings, nullptr, AppVersion(QStringLiteral("0.1.0"), 1), 21600);
    // The offscreen platform says what a popup cannot do there; the table need not.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    auto *view = new TrayPopupView(&store, &scheduler, &sync, &updater, {}, {}, clock);
    TrayPopup popup(view);
    popup.showAt(QRect(1000, 0, 24, 24));
    QApplication::processEvents();
    QPushButton *button = view->previewButton();
    const QPoint centre = button->mapTo(&popup, button->rect().center());
    popup.close();
    qInstallMessageHandler(previous);
    return centre;
}

QJsonObject reminderAt(const Case &c, qint64 dueMs, int index)
{
    velmo::Meeting m;
    m.id = QUuid::createUuid();
    m.title = QStringLiteral("Design review %1").arg(index + 1);
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(dueMs, QTimeZone::utc());
    if (c.kind == QLatin1String("upcoming")) {
        m.startTime = due.addSecs(60);
        m.reminderRule = velmo::ReminderRule::beforeStart(60);
    } else {
        m.startTime = due;
        m.reminderRule = velmo::ReminderRule::atStart();
    }
    // Short, so that one meeting in progress never keeps a break away.
    m.endTime = m.startTime.addSecs(c.kind == QLatin1String("break") ? 300 : 2);
    m.locationOrLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
    m.notes = QStringLiteral("Walk through the new onboarding flow");
    m.source = c.kind == QLatin1String("break") ? velmo::MeetingSource::breakReminder(velmo::BreakKind::short_)
                                                : velmo::MeetingSource::manual();
    return m.toJson();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

Figures run(const Case &c, int reminders)
{
    Figures figures;
    XvfbSession session;
    if (!session.start(/*withTray=*/true, c.screens))
        return figures;
    QTemporaryDir home;
    const QByteArray settings =
        QJsonDocument(QJsonObject{{QStringLiteral("characterTheme"), c.theme}}).toJson(QJsonDocument::Compact);
    // Both places the settings have lived, so the run does not depend on which.
    writeFile(home.filePath(QStringLiteral("data/Velmo/settings.json")), settings);
    writeFile(home.filePath(QStringLiteral("config/Velmo/settings.json")), settings);
    // The files keep whole seconds, so reminders fall due on them.
    const qint64 spacingMs = 6000 + restMilliseconds();
    const qint64 firstDueMs = (wallMs() / 1000 + 6) * 1000;
    std::vector<qint64> dues;
    QJsonArray meetings;
    for (int i = 0; i < reminders && !c.isPreview(); ++i) {
        dues.push_back(firstDueMs + i * spacingMs);
        meetings.append(reminderAt(c, dues.back(), i));
    }
    writeFile(home.filePath(QStringLiteral("data/Velmo/meetings.json")), QJsonDocument(meetings).toJson());

    ScreenWatcher watcher(session.display());
    QProcessEnvironment env = session.environment(home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess velmo;
    velmo.setProcessEnvironment(env);
    velmo.setStandardOutputFile(QProcess::nullDevice());
    velmo.setStandardErrorFile(QProcess::nullDevice());
    velmo.start(velmoProgram(), {});
    if (!velmo.waitForStarted(10000))
        return figures;
    const qint64 pid = velmo.processId();
    XvfbSession::waitFor([&] { return session.trayIconShown(); }, 10000);
    if (c.isPreview()) {
        // Idle with the popover built: it is opened once and closed again,
        // and stays built from then on whatever the overlay does.
        QThread::msleep(1500);
        session.tool({QStringLiteral("mousemove"), QStringLiteral("--window"), session.trayIconWindow(),
                      QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("click"), QStringLiteral("1")});
        XvfbSession::waitFor([&] { return !session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty(); }, 5000);
        QThread::msleep(1000);
        session.tool({QStringLiteral("key"), QStringLiteral("Escape")});
        XvfbSession::waitFor([&] { return session.visibleWindowsNamed(QStringLiteral("Velmo")).isEmpty(); }, 5000);
        QThread::msleep(3000);
        figures.rssIdle = sampleProcess(pid).rssKiB;
        const QPoint button = previewButtonInPopover();
        const int hoverMs = qEnvironmentVariableIsSet("VELMO_BENCH_HOVER_MS")
                                ? qEnvironmentVariableIntValue("VELMO_BENCH_HOVER_MS")
                                : 300;
        for (int i = 0; i < reminders; ++i) {
            const QString icon = session.trayIconWindow();
            session.tool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("8"),
                          QStringLiteral("8"), QStringLiteral("click"), QStringLiteral("1")});
            QStringList popover;
            XvfbSession::waitFor([&] { return !(popover = session.visibleWindowsNamed(QStringLiteral("Velmo"))).isEmpty(); },
                                 5000);
            if (popover.isEmpty()) {
                ++figures.missed;
                continue;
            }
            // As a reader's eyes would, before the hand moves.
            QThread::msleep(400);
            session.tool({QStringLiteral("mousemove"), QStringLiteral("--window"), popover.constFirst(),
                          QString::number(button.x()), QString::number(button.y())});
            QThread::msleep(std::max(0, hoverMs));
            watcher.mappedSince("Velmo Reminder");
            const qint64 clickMs = wallMs();
            watcher.click();
            const bool shown = measureShowing(watcher, pid, clickMs, figures);
            session.tool({QStringLiteral("key"), QStringLiteral("Escape")});
            if (shown)
                XvfbSession::waitFor([&] { return session.visibleWindowsNamed(QStringLiteral("Velmo Reminder")).isEmpty(); },
                                     5000);
            if (i + 1 < reminders)
                QThread::msleep(1500);
        }
    } else {
        // Idle: before the first overlay is got ready, a few seconds ahead.
        QThread::msleep(std::max<qint64>(0, dues.front() - wallMs() - 4500));
        figures.rssIdle = sampleProcess(pid).rssKiB;
    }

    for (const qint64 dueMs : dues) {
        QThread::msleep(std::max<qint64>(0, dueMs - wallMs() - 300));
        watcher.mappedSince("Velmo Reminder");
        if (measureShowing(watcher, pid, dueMs, figures))
            session.tool({QStringLiteral("key"), QStringLiteral("Escape")});
    }
    QThread::msleep(5000 + 1200);
    figures.rssAfter = sampleProcess(pid).rssKiB;
    ::kill(pid_t(pid), SIGTERM);
    if (!velmo.waitForFinished(10000)) {
        velmo.kill();
        velmo.waitForFinished(5000);
    }
    return figures;
}

void BM_OverlayInTheRealProcess(benchmark::State &state)
{
    const int reminders = qEnvironmentVariableIsSet("VELMO_BENCH_REMINDERS")
                              ? std::max(1, qEnvironmentVariableIntValue("VELMO_BENCH_REMINDERS"))
                              : 7;
    const QStringList only = (qEnvironmentVariable("VELMO_BENCH_ROWS") + u',' + qEnvironmentVariable("VELMO_BENCH_STYLES"))
                                 .split(u',', Qt::SkipEmptyParts);
    std::vector<Case> cases;
    const struct {
        const char *theme;
        const char *styles[3];
    } themes[] = {
        {"velmo", {"thinkingDuck", "skyBanner", "duckBeachBreak"}},
        {"quillet", {"quilletMailbox", "carrierPigeon", "pigeonMirrorBreak"}},
        {"mirra", {"mirraHangingTag", "mirraKeyboardMeeting", "mirraPothosBreak"}},
        {"tobbin", {"tobbinBalloons", "tobbinNewspaper", "tobbinPlayBreak"}},
    };
    const char *kinds[] = {"upcoming", "startingNow", "break"};
    for (const auto &t : themes) {
        for (int k = 0; k < 3; ++k)
            cases.push_back({QString::fromLatin1(t.theme), QString::fromLatin1(kinds[k]), QString::fromLatin1(t.styles[k])});
    }
    cases.push_back({QStringLiteral("minimal"), QStringLiteral("upcoming"), QStringLiteral("auroraPulse")});
    Case twoScreens{QStringLiteral("velmo"), QStringLiteral("upcoming"), QStringLiteral("thinkingDuck")};
    twoScreens.screens = {QSize(2560, 1440), QSize(1920, 1080)};
    cases.push_back(twoScreens);
    cases.push_back({QStringLiteral("velmo"), QStringLiteral("preview"), QStringLiteral("thinkingDuck")});

    for (auto _ : state) {
        std::printf("\n%-22s %-7s %13s %13s %13s %11s %9s %10s %9s %8s %8s %8s %6s\n", "style", "screens",
                    "mapped p50/99", "first p50/99", "cover p50/99", "entr. cpu%", "entr. cs", "rest cpu%",
                    "rest cs", "rss idle", "rss up", "rss aft", "missed");
        for (const Case &c : cases) {
            if (!only.isEmpty() && !only.contains(c.isPreview() ? QStringLiteral("preview") : c.style))
                continue;
            const Figures f = run(c, reminders);
            const auto pair = [](const std::vector<double> &v) {
                return QStringLiteral("%1/%2").arg(percentile(v, 0.5), 0, 'f', 0).arg(percentile(v, 0.99), 0, 'f', 0);
            };
            std::printf("%-22s %-7lld %13s %13s %13s %11.1f %9.0f %10.1f %9.0f %8.1f %8.1f %8.1f %6d\n",
                        qPrintable(c.row()), qsizetype(c.screens.size()), qPrintable(pair(f.mappedMs)),
                        qPrintable(pair(f.firstMs)), qPrintable(pair(f.coveredMs)), percentile(f.entranceCpu, 0.5),
                        percentile(f.entranceSwitches, 0.5), percentile(f.restCpu, 0.5),
                        percentile(f.restSwitches, 0.5), f.rssIdle / 1024, f.rssShown / 1024, f.rssAfter / 1024,
                        f.missed);
            std::fflush(stdout);
        }
        std::printf("(milliseconds from the due moment, or from the click for a preview; CPU as %% of one core; context switches a second; "
                    "resident size in MiB, after = 5 s after the last overlay left)\n");
    }
}

} // namespace

BENCHMARK(BM_OverlayInTheRealProcess)->Iterations(1)->Unit(benchmark::kSecond);
