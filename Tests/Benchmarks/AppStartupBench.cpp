// The whole application as a user's machine sees it: the built velmo started
// as its own process under a private X server with a tray host, timed until
// its icon is in the tray, then left idle and measured from outside (resident
// and proportional memory from /proc/PID/smaps_rollup, CPU time from
// /proc/PID/stat). Figures only; nothing here fails on them.
// Once with no reminders and once with 10,000 of them, since every tick looks
// at them all.
//   VELMO_BENCH_IDLE_SECONDS=60 velmo-bench-appstartupbench   (default 10)
#include "../Support/XvfbSession.h"
#include "Models/Meeting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>
#include <unistd.h>

namespace {

using velmo::test::XvfbSession;

QString velmoProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../Velmo.app/bin/velmo");
}

// Kibibytes of "Rss:" and "Pss:".
std::pair<double, double> residentMemory(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    double rss = 0, pss = 0;
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0};
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "Rss:")
            rss = fields[1].toDouble();
        else if (fields[0] == "Pss:")
            pss = fields[1].toDouble();
    }
    return {rss, pss};
}

// User plus system CPU time of the process, in milliseconds.
double cpuMilliseconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // The command name may hold spaces: count fields after its closing parenthesis.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// `count` manual reminders spread over the coming month, none due during the run.
void seedReminders(const QString &dataHome, int count)
{
    if (count == 0)
        return;
    QJsonArray meetings;
    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(3600);
    for (int i = 0; i < count; ++i) {
        velmo::Meeting m;
        m.id = QUuid::createUuid();
        m.title = QStringLiteral("Reminder %1").arg(i);
        m.startTime = first.addSecs(qint64(i) * 30 * 24 * 3600 / count);
        m.endTime = m.startTime.addSecs(1800);
        m.reminderRule = velmo::ReminderRule::beforeAndAtStart(300);
        meetings.append(m.toJson());
    }
    QDir().mkpath(dataHome + QStringLiteral("/Velmo"));
    QFile file(dataHome + QStringLiteral("/Velmo/meetings.json"));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(meetings).toJson());
}

void BM_AppStartupToTrayIconAndIdle(benchmark::State &state)
{
    const int idleSeconds = qEnvironmentVariableIsSet("VELMO_BENCH_IDLE_SECONDS")
                                ? qEnvironmentVariableIntValue("VELMO_BENCH_IDLE_SECONDS")
                                : 10;
    for (auto _ : state) {
        XvfbSession session;
        if (!QFile::exists(velmoProgram()) || !session.start(/*withTray=*/true)) {
            state.SkipWithError("velmo or the X server is missing");
            return;
        }
        QTemporaryDir dataHome;
        seedReminders(dataHome.path(), int(state.range(0)));
        QProcess velmo;
        velmo.setProcessEnvironment(session.environment(dataHome.path()));
        velmo.setStandardOutputFile(QProcess::nullDevice());
        velmo.setStandardErrorFile(QProcess::nullDevice());

        QElapsedTimer clock;
        clock.start();
        velmo.start(velmoProgram(), {});
        const bool shown = velmo.waitForStarted(10000) && XvfbSession::waitFor([&] { return session.trayIconShown(); }, 30000);
        const double startup = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(startup);
        if (!shown) {
            state.SkipWithError("the tray icon never appeared");
            velmo.kill();
            velmo.waitForFinished(5000);
            return;
        }
        const qint64 pid = velmo.processId();
        const double cpuAtStartup = cpuMilliseconds(pid);
        QThread::sleep(idleSeconds);
        const double cpuAfterIdle = cpuMilliseconds(pid);
        const auto [rss, pss] = residentMemory(pid);

        state.counters["startup_ms"] = startup * 1000.0;
        state.counters["cpu_startup_ms"] = cpuAtStartup;
        state.counters["idle_s"] = idleSeconds;
        state.counters["cpu_idle_ms"] = cpuAfterIdle - cpuAtStartup;
        state.counters["cpu_ms_per_minute"] = (cpuAfterIdle - cpuAtStartup) * 60.0 / idleSeconds;
        state.counters["cpu_idle_percent"] = (cpuAfterIdle - cpuAtStartup) / (idleSeconds * 10.0);
        state.counters["rss_MiB"] = rss / 1024.0;
        state.counters["pss_MiB"] = pss / 1024.0;

        ::kill(pid_t(pid), SIGTERM);
        if (!velmo.waitForFinished(10000)) {
            velmo.kill();
            velmo.waitForFinished(5000);
        }
        state.counters["exit_code"] = velmo.exitCode();
    }
}

} // namespace

BENCHMARK(BM_AppStartupToTrayIconAndIdle)->Arg(0)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
